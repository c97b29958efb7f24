// Copyright Orvo Studio authors.
#include "components/prefs/default_pref_store.h"

#include <utility>

#include "base/check.h"

DefaultPrefStore::DefaultPrefStore() = default;

DefaultPrefStore::~DefaultPrefStore() = default;

bool DefaultPrefStore::GetValue(std::string_view key, const base::Value** result) const {
  auto it = defaults_.find(key);
  if (it == defaults_.end())
    return false;
  if (result)
    *result = &it->second;
  return true;
}

base::Value::Dict DefaultPrefStore::GetValues() const {
  base::Value::Dict values;
  for (const auto& [key, value] : defaults_)
    values.SetByDottedPath(key, value.Clone());
  return values;
}

void DefaultPrefStore::SetDefaultValue(std::string_view key, base::Value value) {
  CHECK(defaults_.find(key) == defaults_.end()) << "Default of " << key << " set twice";
  defaults_.emplace(std::string(key), std::move(value));
}

void DefaultPrefStore::ReplaceDefaultValue(std::string_view key, base::Value value) {
  auto it = defaults_.find(key);
  CHECK(it != defaults_.end()) << "No default to replace for " << key;
  CHECK(it->second.type() == value.type()) << "Default of " << key << " changes its type";
  it->second = std::move(value);
}
