// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_PREF_OBSERVER_H_
#define COMPONENTS_PREFS_PREF_OBSERVER_H_

#include <string>

class PrefService;

// Told when a preference it watches changes. Most code uses
// PrefChangeRegistrar instead of implementing this.
//
// Threading: told on the service's sequence, synchronously, after the new
// value is visible through the service.
class PrefObserver {
 public:
  virtual void OnPreferenceChanged(PrefService* service, const std::string& pref_name) = 0;

 protected:
  virtual ~PrefObserver() = default;
};

#endif  // COMPONENTS_PREFS_PREF_OBSERVER_H_
