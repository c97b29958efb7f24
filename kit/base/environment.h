// Copyright Orvo Studio authors.
#ifndef BASE_ENVIRONMENT_H_
#define BASE_ENVIRONMENT_H_

// Reads and changes this process's environment variables.
//
// Guarantees: GetVar also tries the name in the opposite case when the
// exact name is unset and starts with a letter ("http_proxy" finds
// "HTTP_PROXY"), as many variables exist in both spellings. Changes made
// through any Environment object are serialised with each other, but the C
// library's environment is not thread-safe against other code calling
// setenv()/getenv() directly: change variables at start-up, before threads,
// and give a child its own variables with LaunchOptions::environment instead
// of changing ours.
//
// Threading: see above. Ownership: Create() returns a new owned object; all
// objects share the one process environment.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace base {

class Environment {
 public:
  virtual ~Environment();

  static std::unique_ptr<Environment> Create();

  // Gets an environment variable's value; false when it is unset.
  virtual bool GetVar(std::string_view variable_name, std::string* result) = 0;
  std::optional<std::string> GetVar(std::string_view variable_name);

  // Whether the variable is set (to any value, possibly empty).
  virtual bool HasVar(std::string_view variable_name);

  // False for a name that is empty or contains '='.
  virtual bool SetVar(std::string_view variable_name, const std::string& new_value) = 0;

  virtual bool UnSetVar(std::string_view variable_name) = 0;
};

using NativeEnvironmentString = std::string;
using EnvironmentMap = std::map<NativeEnvironmentString, NativeEnvironmentString>;

// A new NULL-terminated "NAME=value" array: `env` with `changes` applied
// (an empty value in `changes` removes the variable). Entries point into the
// one allocation returned, so it stays valid as long as the pointer lives.
std::unique_ptr<char*[]> AlterEnvironment(const char* const* env, const EnvironmentMap& changes);

}  // namespace base

#endif  // BASE_ENVIRONMENT_H_
