// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_SCOPED_USER_PREF_UPDATE_H_
#define COMPONENTS_PREFS_SCOPED_USER_PREF_UPDATE_H_

// The in-place updates of dictionary and list preferences, under the name
// callers include.
#include "components/prefs/scoped_dict_pref_update.h"
#include "components/prefs/scoped_list_pref_update.h"

#endif  // COMPONENTS_PREFS_SCOPED_USER_PREF_UPDATE_H_
