// Copyright Orvo Studio authors.
#include "components/prefs/pref_registry.h"

#include <utility>

#include "base/check.h"
#include "components/prefs/pref_store.h"

PrefRegistry::PrefRegistry() : defaults_(base::MakeRefCounted<DefaultPrefStore>()) {}

PrefRegistry::~PrefRegistry() = default;

uint32_t PrefRegistry::GetRegistrationFlags(std::string_view pref_name) const {
  auto it = registration_flags_.find(pref_name);
  return it == registration_flags_.end() ? NO_REGISTRATION_FLAGS : it->second;
}

scoped_refptr<PrefStore> PrefRegistry::defaults() const {
  return defaults_;
}

void PrefRegistry::SetDefaultPrefValue(std::string_view pref_name, base::Value value) {
  defaults_->ReplaceDefaultValue(pref_name, std::move(value));
}

void PrefRegistry::RegisterPreference(std::string_view path,
                                      base::Value default_value,
                                      uint32_t flags) {
  CHECK(!default_value.is_none()) << "Preference " << path << " registered without a default";
  CHECK(!defaults_->GetValue(path, nullptr)) << "Preference " << path << " registered twice";
  defaults_->SetDefaultValue(path, std::move(default_value));
  if (flags != NO_REGISTRATION_FLAGS)
    registration_flags_.emplace(std::string(path), flags);
}
