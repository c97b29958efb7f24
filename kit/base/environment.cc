// Copyright Orvo Studio authors.
#include "base/environment.h"

#include <stdlib.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace base {

namespace {

// Serialises our own reads and writes of the environment (see the header).
std::mutex& EnvironmentMutex() {
  static std::mutex* const mutex = new std::mutex();
  return *mutex;
}

bool IsValidName(std::string_view name) {
  return !name.empty() && name.find('=') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

class EnvironmentImpl : public Environment {
 public:
  bool GetVar(std::string_view variable_name, std::string* result) override {
    if (GetVarImpl(variable_name, result)) return true;

    // Many variables come in both spellings; try the other one.
    if (variable_name.empty()) return false;
    const char first_char = variable_name[0];
    std::string alternate_case_var(variable_name);
    if (first_char >= 'a' && first_char <= 'z') {
      for (char& c : alternate_case_var) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
    } else if (first_char >= 'A' && first_char <= 'Z') {
      for (char& c : alternate_case_var) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      }
    } else {
      return false;
    }
    return GetVarImpl(alternate_case_var, result);
  }

  bool SetVar(std::string_view variable_name, const std::string& new_value) override {
    if (!IsValidName(variable_name) || new_value.find('\0') != std::string::npos) return false;
    std::lock_guard<std::mutex> lock(EnvironmentMutex());
    return setenv(std::string(variable_name).c_str(), new_value.c_str(), 1) == 0;
  }

  bool UnSetVar(std::string_view variable_name) override {
    if (!IsValidName(variable_name)) return false;
    std::lock_guard<std::mutex> lock(EnvironmentMutex());
    return unsetenv(std::string(variable_name).c_str()) == 0;
  }

 private:
  bool GetVarImpl(std::string_view variable_name, std::string* result) {
    if (!IsValidName(variable_name)) return false;
    std::lock_guard<std::mutex> lock(EnvironmentMutex());
    const char* env_value = getenv(std::string(variable_name).c_str());
    if (!env_value) return false;
    if (result) *result = env_value;
    return true;
  }
};

}  // namespace

Environment::~Environment() = default;

// static
std::unique_ptr<Environment> Environment::Create() {
  return std::make_unique<EnvironmentImpl>();
}

std::optional<std::string> Environment::GetVar(std::string_view variable_name) {
  std::string value;
  if (!GetVar(variable_name, &value)) return std::nullopt;
  return value;
}

bool Environment::HasVar(std::string_view variable_name) {
  return GetVar(variable_name, nullptr);
}

std::unique_ptr<char*[]> AlterEnvironment(const char* const* const env,
                                          const EnvironmentMap& changes) {
  std::string value_storage;  // "NAME=value\0" entries back to back.
  std::vector<size_t> result_indices;

  // Keep the variables of `env` that `changes` does not mention.
  for (size_t i = 0; env && env[i]; ++i) {
    const std::string_view pair(env[i]);
    const size_t equals = pair.find('=');
    const std::string_view key = equals == std::string_view::npos ? pair : pair.substr(0, equals);
    if (changes.find(std::string(key)) != changes.end()) continue;
    result_indices.push_back(value_storage.size());
    value_storage.append(pair);
    value_storage.push_back('\0');
  }

  for (const auto& [key, value] : changes) {
    if (value.empty() || !IsValidName(key)) continue;
    result_indices.push_back(value_storage.size());
    value_storage.append(key);
    value_storage.push_back('=');
    value_storage.append(value);
    value_storage.push_back('\0');
  }

  // One block: the pointer array, then the strings it points to.
  const size_t pointer_count_required = result_indices.size() + 1;
  const size_t pointer_bytes = pointer_count_required * sizeof(char*);
  const size_t total_bytes = pointer_bytes + value_storage.size();
  const size_t total_pointers = (total_bytes + sizeof(char*) - 1) / sizeof(char*);
  std::unique_ptr<char*[]> result(new char*[total_pointers]);
  char* storage_data = reinterpret_cast<char*>(&result.get()[pointer_count_required]);
  if (!value_storage.empty()) memcpy(storage_data, value_storage.data(), value_storage.size());
  for (size_t i = 0; i < result_indices.size(); ++i) {
    result[i] = &storage_data[result_indices[i]];
  }
  result[result_indices.size()] = nullptr;
  return result;
}

}  // namespace base
