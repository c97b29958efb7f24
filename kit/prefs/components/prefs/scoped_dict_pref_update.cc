// Copyright Orvo Studio authors.
#include "components/prefs/scoped_dict_pref_update.h"

#include "base/check.h"
#include "components/prefs/pref_service.h"

ScopedDictPrefUpdate::ScopedDictPrefUpdate(PrefService* service, std::string_view path)
    : service_(service), path_(path) {
  CHECK(service_);
}

ScopedDictPrefUpdate::~ScopedDictPrefUpdate() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (value_)
    service_->ReportUserPrefChanged(path_);
}

base::Value::Dict& ScopedDictPrefUpdate::Get() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!value_)
    value_ = &service_->GetMutableUserPref(path_, base::Value::Type::DICT)->GetDict();
  return *value_;
}
