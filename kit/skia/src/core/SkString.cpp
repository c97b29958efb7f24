// Copyright Orvo Studio authors.
#include "include/core/SkString.h"

#include <cstdio>

namespace {
std::string FormatV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed <= 0)
    return std::string();
  std::string out(static_cast<size_t>(needed), '\0');
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  return out;
}
}  // namespace

void SkString::appendf(const char format[], ...) {
  va_list args;
  va_start(args, format);
  fStr += FormatV(format, args);
  va_end(args);
}

void SkString::printf(const char format[], ...) {
  va_list args;
  va_start(args, format);
  fStr = FormatV(format, args);
  va_end(args);
}

SkString SkStringPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  SkString result(FormatV(format, args));
  va_end(args);
  return result;
}
