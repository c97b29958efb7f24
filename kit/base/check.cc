// Copyright Orvo Studio authors.
#include "base/check.h"

#include <cstdlib>

#include "base/logging.h"

namespace logging {

// A failed check is a FATAL log message: it reaches the log file as well as
// standard error, with a stack trace, and then the process aborts.
[[noreturn]] void HandleFatalMessage(const char* file, int line, const std::string& message) {
  LogMessage(file, line, LOGGING_FATAL).stream() << message;
  // LogMessage aborts for FATAL; this only tells the compiler so.
  std::abort();
}

}  // namespace logging
