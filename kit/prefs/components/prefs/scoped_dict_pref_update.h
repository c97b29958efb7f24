// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_SCOPED_DICT_PREF_UPDATE_H_
#define COMPONENTS_PREFS_SCOPED_DICT_PREF_UPDATE_H_

#include <string>
#include <string_view>

#include "base/sequence_checker.h"
#include "base/values.h"

class PrefService;

// Changes a dictionary preference in place, without copying it:
//
//   {
//     ScopedDictPrefUpdate update(prefs, "backups");
//     update->Set...(...);
//   }  // Observers are told and the store writes once, here.
//
// Get() starts from the stored dictionary, or from a copy of the default when
// nothing of that type is stored. Observers are told (and the write is
// scheduled) when the update ends, only if Get() was called.
//
// Guarantees: the preference must be a registered dictionary (checked).
// Threading: the service's sequence. Ownership: borrows the service, which
// must outlive the update; the reference from Get() is valid until the
// update ends.
class ScopedDictPrefUpdate {
 public:
  ScopedDictPrefUpdate(PrefService* service, std::string_view path);
  ScopedDictPrefUpdate(const ScopedDictPrefUpdate&) = delete;
  ScopedDictPrefUpdate& operator=(const ScopedDictPrefUpdate&) = delete;
  ~ScopedDictPrefUpdate();

  base::Value::Dict& Get();
  base::Value::Dict& operator*() { return Get(); }
  base::Value::Dict* operator->() { return &Get(); }

 private:
  PrefService* const service_;  // Not owned.
  const std::string path_;
  base::Value::Dict* value_ = nullptr;  // Owned by the store.

  SEQUENCE_CHECKER(sequence_checker_);
};

#endif  // COMPONENTS_PREFS_SCOPED_DICT_PREF_UPDATE_H_
