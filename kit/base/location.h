// Copyright Orvo Studio authors.
#ifndef BASE_LOCATION_H_
#define BASE_LOCATION_H_

// Where a task was posted from, for logs and traces. `FROM_HERE` captures the
// calling function, file and line without any allocation.

#include <source_location>
#include <string>

namespace base {

class Location {
 public:
  constexpr Location() = default;
  constexpr Location(const char* function_name, const char* file_name, int line_number)
      : function_name_(function_name), file_name_(file_name), line_number_(line_number) {}

  static constexpr Location Current(
      std::source_location loc = std::source_location::current()) {
    return Location(loc.function_name(), loc.file_name(), static_cast<int>(loc.line()));
  }

  constexpr const char* function_name() const { return function_name_; }
  constexpr const char* file_name() const { return file_name_; }
  constexpr int line_number() const { return line_number_; }
  constexpr bool has_source_info() const { return file_name_ != nullptr; }

  // "function@file:line", or "pc:unknown" without source information.
  std::string ToString() const {
    if (!has_source_info()) return "location:unknown";
    return std::string(function_name_) + "@" + file_name_ + ":" + std::to_string(line_number_);
  }

 private:
  const char* function_name_ = nullptr;
  const char* file_name_ = nullptr;
  int line_number_ = -1;
};

}  // namespace base

#define FROM_HERE ::base::Location::Current()

#endif  // BASE_LOCATION_H_
