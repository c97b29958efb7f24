// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_SCOPED_LIST_PREF_UPDATE_H_
#define COMPONENTS_PREFS_SCOPED_LIST_PREF_UPDATE_H_

#include <string>
#include <string_view>

#include "base/sequence_checker.h"
#include "base/values.h"

class PrefService;

// Changes a list preference in place, without copying it:
//
//   {
//     ScopedListPrefUpdate update(prefs, "backups");
//     update->Set...(...);
//   }  // Observers are told and the store writes once, here.
//
// Get() starts from the stored list, or from a copy of the default when
// nothing of that type is stored. Observers are told (and the write is
// scheduled) when the update ends, only if Get() was called.
//
// Guarantees: the preference must be a registered list (checked).
// Threading: the service's sequence. Ownership: borrows the service, which
// must outlive the update; the reference from Get() is valid until the
// update ends.
class ScopedListPrefUpdate {
 public:
  ScopedListPrefUpdate(PrefService* service, std::string_view path);
  ScopedListPrefUpdate(const ScopedListPrefUpdate&) = delete;
  ScopedListPrefUpdate& operator=(const ScopedListPrefUpdate&) = delete;
  ~ScopedListPrefUpdate();

  base::Value::List& Get();
  base::Value::List& operator*() { return Get(); }
  base::Value::List* operator->() { return &Get(); }

 private:
  PrefService* const service_;  // Not owned.
  const std::string path_;
  base::Value::List* value_ = nullptr;  // Owned by the store.

  SEQUENCE_CHECKER(sequence_checker_);
};

#endif  // COMPONENTS_PREFS_SCOPED_LIST_PREF_UPDATE_H_
