// Copyright Orvo Studio authors.
#ifndef BASE_TRACE_EVENT_TRACE_ARGUMENTS_H_
#define BASE_TRACE_EVENT_TRACE_ARGUMENTS_H_

// The up to two named arguments of one trace event, each turned into its
// JSON text when the event is recorded (so the values may die right after).
// Accepted values: bool, integers, enums, floating point, text (C strings,
// std::string, std::string_view), pointers (written as hexadecimal text) and
// base::Value, base::Value::Dict and base::Value::List.
//
// Threading: a value type.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/values.h"

namespace base::trace_event {

namespace internal {

void AppendBool(bool value, std::string* out);
void AppendSigned(int64_t value, std::string* out);
void AppendUnsigned(uint64_t value, std::string* out);
void AppendDouble(double value, std::string* out);
void AppendText(std::string_view value, std::string* out);
void AppendPointer(const void* value, std::string* out);
void AppendValue(ValueView value, std::string* out);

template <typename T>
void AppendArgumentValue(const T& value, std::string* out) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    AppendBool(value, out);
  } else if constexpr (std::is_enum_v<U>) {
    AppendSigned(static_cast<int64_t>(value), out);
  } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
    AppendSigned(value, out);
  } else if constexpr (std::is_integral_v<U>) {
    AppendUnsigned(value, out);
  } else if constexpr (std::is_floating_point_v<U>) {
    AppendDouble(static_cast<double>(value), out);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    AppendText(std::string_view(value), out);
  } else if constexpr (std::is_pointer_v<U>) {
    AppendPointer(static_cast<const void*>(value), out);
  } else if constexpr (std::is_same_v<U, Value> || std::is_same_v<U, Value::Dict> ||
                       std::is_same_v<U, Value::List>) {
    AppendValue(value, out);
  } else {
    static_assert(sizeof(U) == 0, "a trace argument of a type the trace log cannot write");
  }
}

}  // namespace internal

class TraceArguments {
 public:
  static constexpr size_t kMaxSize = 2;

  TraceArguments() = default;
  template <typename T1>
  TraceArguments(const char* name1, const T1& value1) {
    Add(name1, value1);
  }
  template <typename T1, typename T2>
  TraceArguments(const char* name1, const T1& value1, const char* name2, const T2& value2) {
    Add(name1, value1);
    Add(name2, value2);
  }

  size_t size() const { return size_; }
  const std::string& name(size_t index) const { return names_[index]; }
  // The value as JSON text.
  const std::string& json_value(size_t index) const { return values_[index]; }

 private:
  template <typename T>
  void Add(const char* name, const T& value) {
    names_[size_] = name;
    internal::AppendArgumentValue(value, &values_[size_]);
    ++size_;
  }

  size_t size_ = 0;
  std::array<std::string, kMaxSize> names_;
  std::array<std::string, kMaxSize> values_;
};

}  // namespace base::trace_event

#endif  // BASE_TRACE_EVENT_TRACE_ARGUMENTS_H_
