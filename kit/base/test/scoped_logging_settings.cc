// Copyright Orvo Studio authors.
#include "base/test/scoped_logging_settings.h"

namespace logging {

ScopedLoggingSettings::ScopedLoggingSettings() : saved_(internal::CaptureLoggingState()) {}

ScopedLoggingSettings::~ScopedLoggingSettings() {
  internal::RestoreLoggingState(*saved_);
}

}  // namespace logging
