// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_PREF_STORE_H_
#define COMPONENTS_PREFS_PREF_STORE_H_

#include <string_view>

#include "base/memory/ref_counted.h"
#include "base/values.h"

// A read-only source of preference values, keyed by the preference's dotted
// name ("audio.device" names the member "device" of the dictionary "audio").
// Stores do not know registered types; the preference service checks them.
//
// Guarantees: a value handed out by GetValue() stays valid until the store
// changes that key or is destroyed.
// Threading: a store lives on one sequence (its owner's); observers are told
// on that sequence, synchronously, after the change is visible.
// Ownership: reference-counted; observers are borrowed and must remove
// themselves before they are destroyed.
class PrefStore : public base::RefCounted<PrefStore> {
 public:
  class Observer {
   public:
    // The value at `key` was set, changed or removed.
    virtual void OnPrefValueChanged(std::string_view /*key*/) {}
    // The store finished its initial read; `succeeded` is false when it
    // could not read its data (it then works on defaults).
    virtual void OnInitializationCompleted(bool /*succeeded*/) {}

   protected:
    virtual ~Observer() = default;
  };

  PrefStore() = default;
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  virtual void AddObserver(Observer* /*observer*/) {}
  virtual void RemoveObserver(Observer* /*observer*/) {}
  virtual bool HasObservers() const;

  // Whether the store has read what it holds; a store without anything to
  // read is complete from the start.
  virtual bool IsInitializationComplete() const;

  // Sets `*result` (when not null) to the value at `key` and returns true,
  // or returns false when the store has none there.
  virtual bool GetValue(std::string_view key, const base::Value** result) const = 0;

  // Everything the store holds, as one dictionary.
  virtual base::Value::Dict GetValues() const = 0;

 protected:
  friend class base::RefCounted<PrefStore>;
  virtual ~PrefStore() = default;
};

#endif  // COMPONENTS_PREFS_PREF_STORE_H_
