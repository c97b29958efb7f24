// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_PREF_REGISTRY_SIMPLE_H_
#define COMPONENTS_PREFS_PREF_REGISTRY_SIMPLE_H_

#include <cstdint>
#include <string_view>

#include "base/files/file_path.h"
#include "base/values.h"
#include "components/prefs/pref_registry.h"

// Registers preferences by type:
//
//   auto registry = base::MakeRefCounted<PrefRegistrySimple>();
//   registry->RegisterDictionaryPref("uiStore");
//   registry->RegisterIntegerPref("audio.sampleRate", 48000);
//
// A file path is stored as its text (a string preference).
// Threading and ownership as PrefRegistry.
class PrefRegistrySimple : public PrefRegistry {
 public:
  PrefRegistrySimple();
  PrefRegistrySimple(const PrefRegistrySimple&) = delete;
  PrefRegistrySimple& operator=(const PrefRegistrySimple&) = delete;

  void RegisterBooleanPref(std::string_view path,
                           bool default_value,
                           uint32_t flags = NO_REGISTRATION_FLAGS);
  void RegisterIntegerPref(std::string_view path,
                           int default_value,
                           uint32_t flags = NO_REGISTRATION_FLAGS);
  void RegisterDoublePref(std::string_view path,
                          double default_value,
                          uint32_t flags = NO_REGISTRATION_FLAGS);
  void RegisterStringPref(std::string_view path,
                          std::string_view default_value,
                          uint32_t flags = NO_REGISTRATION_FLAGS);
  void RegisterFilePathPref(std::string_view path,
                            const base::FilePath& default_value,
                            uint32_t flags = NO_REGISTRATION_FLAGS);
  // An empty list or dictionary by default.
  void RegisterListPref(std::string_view path, uint32_t flags = NO_REGISTRATION_FLAGS);
  void RegisterListPref(std::string_view path,
                        base::Value::List default_value,
                        uint32_t flags = NO_REGISTRATION_FLAGS);
  void RegisterDictionaryPref(std::string_view path, uint32_t flags = NO_REGISTRATION_FLAGS);
  void RegisterDictionaryPref(std::string_view path,
                              base::Value::Dict default_value,
                              uint32_t flags = NO_REGISTRATION_FLAGS);

 protected:
  ~PrefRegistrySimple() override;
};

#endif  // COMPONENTS_PREFS_PREF_REGISTRY_SIMPLE_H_
