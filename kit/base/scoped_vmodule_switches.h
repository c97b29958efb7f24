// Copyright Orvo Studio authors.
#ifndef BASE_SCOPED_VMODULE_SWITCHES_H_
#define BASE_SCOPED_VMODULE_SWITCHES_H_

// Adds `--vmodule` patterns for the lifetime of the object. The added
// patterns come after those already in force, so whatever the user gave on
// the command line keeps priority over these built-in defaults.
//
// Restores the previous verbose settings on destruction, unless InitLogging
// replaced them in the meantime: then the newer settings stay.
//
// Threading: create and destroy on one thread, normally during start-up;
// VLOG on other threads stays safe throughout (settings are never freed
// while the process runs).
//
//   logging::ScopedVmoduleSwitches quiet;
//   quiet.InitWithSwitches("*/mojo/*=0,*/media/*=0");

#include <string_view>

namespace logging {

class VlogInfo;

class ScopedVmoduleSwitches {
 public:
  ScopedVmoduleSwitches();
  ScopedVmoduleSwitches(const ScopedVmoduleSwitches&) = delete;
  ScopedVmoduleSwitches& operator=(const ScopedVmoduleSwitches&) = delete;
  ~ScopedVmoduleSwitches();

  // Call at most once. `vmodule_switch` has the form of `--vmodule`'s value.
  void InitWithSwitches(std::string_view vmodule_switch);

 private:
  const VlogInfo* scoped_vlog_info_ = nullptr;
  const VlogInfo* previous_vlog_info_ = nullptr;
};

}  // namespace logging

#endif  // BASE_SCOPED_VMODULE_SWITCHES_H_
