// Copyright Orvo Studio authors.
#include "oqk/qt/string_printf.h"

#include <cstdio>

namespace oqk {

std::string stdvnprintf(const char* format, va_list args) {
  va_list measure_args;
  va_copy(measure_args, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure_args);
  va_end(measure_args);
  if (length <= 0)
    return std::string();
  std::string out(static_cast<size_t>(length) + 1, '\0');
  va_list format_args;
  va_copy(format_args, args);
  const int written = std::vsnprintf(out.data(), out.size(), format, format_args);
  va_end(format_args);
  if (written != length)
    return std::string();
  out.resize(static_cast<size_t>(length));
  return out;
}

}  // namespace oqk
