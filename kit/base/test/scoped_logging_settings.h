// Copyright Orvo Studio authors.
#ifndef BASE_TEST_SCOPED_LOGGING_SETTINGS_H_
#define BASE_TEST_SCOPED_LOGGING_SETTINGS_H_

// For tests that change the process log: captures every logging setting on
// construction (destinations, log file, minimum level, verbose settings,
// line items, prefix and message handler) and puts them back on destruction.
// A log file opened inside the scope is closed; the previous one opens again,
// appending, with its next message.
//
// Threading: create and destroy on the test's main thread, with no other
// thread logging across the restore.

#include <memory>

#include "base/logging.h"

namespace logging {

class ScopedLoggingSettings {
 public:
  ScopedLoggingSettings();
  ScopedLoggingSettings(const ScopedLoggingSettings&) = delete;
  ScopedLoggingSettings& operator=(const ScopedLoggingSettings&) = delete;
  ~ScopedLoggingSettings();

 private:
  std::shared_ptr<const internal::LoggingState> saved_;
};

}  // namespace logging

#endif  // BASE_TEST_SCOPED_LOGGING_SETTINGS_H_
