// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_DEFAULT_PREF_STORE_H_
#define COMPONENTS_PREFS_DEFAULT_PREF_STORE_H_

#include <map>
#include <string>
#include <string_view>

#include "base/values.h"
#include "components/prefs/pref_store.h"

// The registered default values, one per preference name (the names are
// kept whole: "a.b" is one key here, not a nested member).
//
// Guarantees: a default, once set, keeps its type; replacing it with a value
// of another type is a bug of the caller and stops the process.
// Threading: the sequence of the registry that owns it.
// Ownership: reference-counted; shared by a registry and the services made
// from it.
class DefaultPrefStore : public PrefStore {
 public:
  DefaultPrefStore();

  // PrefStore:
  bool GetValue(std::string_view key, const base::Value** result) const override;
  base::Value::Dict GetValues() const override;

  // Sets the default of a preference that has none yet.
  void SetDefaultValue(std::string_view key, base::Value value);
  // Replaces an existing default with a value of the same type.
  void ReplaceDefaultValue(std::string_view key, base::Value value);

  using const_iterator = std::map<std::string, base::Value, std::less<>>::const_iterator;
  const_iterator begin() const { return defaults_.begin(); }
  const_iterator end() const { return defaults_.end(); }

 private:
  ~DefaultPrefStore() override;

  std::map<std::string, base::Value, std::less<>> defaults_;
};

#endif  // COMPONENTS_PREFS_DEFAULT_PREF_STORE_H_
