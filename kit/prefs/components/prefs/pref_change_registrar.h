// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_PREF_CHANGE_REGISTRAR_H_
#define COMPONENTS_PREFS_PREF_CHANGE_REGISTRAR_H_

#include <map>
#include <string>
#include <string_view>

#include "base/functional/callback.h"
#include "base/sequence_checker.h"
#include "components/prefs/pref_observer.h"

class PrefService;

// Watches preferences of one service and runs a callback for each change,
// and stops watching all of them when destroyed:
//
//   registrar_.Init(prefs);
//   registrar_.Add("audio.device", base::BindRepeating(&Mixer::OnDeviceChanged,
//                                                      base::Unretained(this)));
//
// Guarantees: one callback per preference (adding a second is a bug of the
// caller and stops the process); a callback removed during a notification
// is not run afterwards.
// Threading: the service's sequence; callbacks run there, synchronously,
// inside the call that changed the preference.
// Ownership: borrows the service, which must outlive the registrar (or
// Reset() must be called first).
class PrefChangeRegistrar final : public PrefObserver {
 public:
  using NamedChangeCallback = base::RepeatingCallback<void(const std::string&)>;

  PrefChangeRegistrar();
  PrefChangeRegistrar(const PrefChangeRegistrar&) = delete;
  PrefChangeRegistrar& operator=(const PrefChangeRegistrar&) = delete;
  ~PrefChangeRegistrar() override;

  // Once, before Add(), unless Reset() came between.
  void Init(PrefService* service);
  // Removes every watch and forgets the service.
  void Reset();

  void Add(std::string_view path, const base::RepeatingClosure& obs);
  void Add(std::string_view path, const NamedChangeCallback& obs);
  void Remove(std::string_view path);
  void RemoveAll();

  bool IsEmpty() const;
  bool IsObserved(std::string_view pref) const;
  PrefService* prefs() { return service_; }
  const PrefService* prefs() const { return service_; }

 private:
  // PrefObserver:
  void OnPreferenceChanged(PrefService* service, const std::string& pref_name) override;

  std::map<std::string, NamedChangeCallback, std::less<>> observers_;
  PrefService* service_ = nullptr;  // Not owned.

  SEQUENCE_CHECKER(sequence_checker_);
};

#endif  // COMPONENTS_PREFS_PREF_CHANGE_REGISTRAR_H_
