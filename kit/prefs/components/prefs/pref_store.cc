// Copyright Orvo Studio authors.
#include "components/prefs/pref_store.h"

bool PrefStore::HasObservers() const {
  return false;
}

bool PrefStore::IsInitializationComplete() const {
  return true;
}
