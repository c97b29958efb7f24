// Copyright Orvo Studio authors.
#include "components/prefs/scoped_list_pref_update.h"

#include "base/check.h"
#include "components/prefs/pref_service.h"

ScopedListPrefUpdate::ScopedListPrefUpdate(PrefService* service, std::string_view path)
    : service_(service), path_(path) {
  CHECK(service_);
}

ScopedListPrefUpdate::~ScopedListPrefUpdate() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (value_)
    service_->ReportUserPrefChanged(path_);
}

base::Value::List& ScopedListPrefUpdate::Get() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!value_)
    value_ = &service_->GetMutableUserPref(path_, base::Value::Type::LIST)->GetList();
  return *value_;
}
