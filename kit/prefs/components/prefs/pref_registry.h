// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_PREF_REGISTRY_H_
#define COMPONENTS_PREFS_PREF_REGISTRY_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/values.h"
#include "components/prefs/default_pref_store.h"

class PrefStore;

// The preferences a service knows: each name with its default value (which
// fixes its type) and its registration flags. Use PrefRegistrySimple to
// register.
//
// Guarantees: a name is registered once (a second registration is a bug of
// the caller and stops the process); a default never changes its type.
// Threading: the sequence of the services made from it.
// Ownership: reference-counted; shared with the services made from it, which
// see preferences registered after they were made.
class PrefRegistry : public base::RefCounted<PrefRegistry> {
 public:
  // Registration flags. Bits 0 to 7 are free for embedders.
  enum PrefRegistrationFlags : uint32_t {
    NO_REGISTRATION_FLAGS = 0,
    // Changes of this preference may wait for the next ordinary write (see
    // WriteablePrefStore::LOSSY_PREF_WRITE_FLAG).
    LOSSY_PREF = 1 << 8,
    // Readable by other parts of the system that only see public ones.
    PUBLIC = 1 << 9,
  };

  PrefRegistry();
  PrefRegistry(const PrefRegistry&) = delete;
  PrefRegistry& operator=(const PrefRegistry&) = delete;

  // The flags of `pref_name`; NO_REGISTRATION_FLAGS when it is unknown.
  uint32_t GetRegistrationFlags(std::string_view pref_name) const;

  // The default values.
  scoped_refptr<PrefStore> defaults() const;
  const DefaultPrefStore& default_values() const { return *defaults_; }

  // Replaces the default of a registered preference; the new value must have
  // the registered type.
  void SetDefaultPrefValue(std::string_view pref_name, base::Value value);

 protected:
  friend class base::RefCounted<PrefRegistry>;
  virtual ~PrefRegistry();

  // Registers `path` with `default_value`, which must not be null.
  void RegisterPreference(std::string_view path, base::Value default_value, uint32_t flags);

 private:
  scoped_refptr<DefaultPrefStore> defaults_;
  std::map<std::string, uint32_t, std::less<>> registration_flags_;
};

#endif  // COMPONENTS_PREFS_PREF_REGISTRY_H_
