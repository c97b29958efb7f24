// Copyright Orvo Studio authors.
#include "base/check.h"

#include <cstdio>
#include <cstdlib>

namespace logging {

// Until logging is initialised this is all a fatal message can do; the logging
// implementation routes it through the configured destinations first.
[[noreturn]] void HandleFatalMessage(const char* file, int line, const std::string& message) {
  std::fprintf(stderr, "[FATAL:%s(%d)] %s\n", file, line, message.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace logging
