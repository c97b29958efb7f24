// Copyright Orvo Studio authors.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "include/core/SkTypes.h"

void SkDebugf(const char format[], ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}

void SkAbortWithMessage(const char* file, int line, const char* message) {
  std::fprintf(stderr, "%s:%d: fatal error: \"%s\"\n", file, line, message);
  std::fflush(stderr);
  std::abort();
}
