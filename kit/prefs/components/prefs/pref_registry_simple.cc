// Copyright Orvo Studio authors.
#include "components/prefs/pref_registry_simple.h"

#include <utility>

#include "base/json/values_util.h"

PrefRegistrySimple::PrefRegistrySimple() = default;

PrefRegistrySimple::~PrefRegistrySimple() = default;

void PrefRegistrySimple::RegisterBooleanPref(std::string_view path,
                                             bool default_value,
                                             uint32_t flags) {
  RegisterPreference(path, base::Value(default_value), flags);
}

void PrefRegistrySimple::RegisterIntegerPref(std::string_view path,
                                             int default_value,
                                             uint32_t flags) {
  RegisterPreference(path, base::Value(default_value), flags);
}

void PrefRegistrySimple::RegisterDoublePref(std::string_view path,
                                            double default_value,
                                            uint32_t flags) {
  RegisterPreference(path, base::Value(default_value), flags);
}

void PrefRegistrySimple::RegisterStringPref(std::string_view path,
                                            std::string_view default_value,
                                            uint32_t flags) {
  RegisterPreference(path, base::Value(default_value), flags);
}

void PrefRegistrySimple::RegisterFilePathPref(std::string_view path,
                                              const base::FilePath& default_value,
                                              uint32_t flags) {
  RegisterPreference(path, base::FilePathToValue(default_value), flags);
}

void PrefRegistrySimple::RegisterListPref(std::string_view path, uint32_t flags) {
  RegisterPreference(path, base::Value(base::Value::List()), flags);
}

void PrefRegistrySimple::RegisterListPref(std::string_view path,
                                          base::Value::List default_value,
                                          uint32_t flags) {
  RegisterPreference(path, base::Value(std::move(default_value)), flags);
}

void PrefRegistrySimple::RegisterDictionaryPref(std::string_view path, uint32_t flags) {
  RegisterPreference(path, base::Value(base::Value::Dict()), flags);
}

void PrefRegistrySimple::RegisterDictionaryPref(std::string_view path,
                                                base::Value::Dict default_value,
                                                uint32_t flags) {
  RegisterPreference(path, base::Value(std::move(default_value)), flags);
}
