// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CRASHPAD_H_
#define STREAMCORE_CRASHPAD_H_

// Crash reporting and non-fatal error reports to the crash-reporting
// service. Reports are callable from any thread; the caller always continues.
//
// Least form: no reporting SDK is started yet, so Initialize() only notes the
// release and reports go nowhere, exactly as when crash reporting is switched
// off. Tests observe what would have been sent through
// SetErrorReportObserverForTesting().

#include <optional>
#include <string_view>

#include "base/functional/callback.h"
#include "base/functional/callback_helpers.h"
#include "base/values.h"
#include "streamcore/error.h"

namespace streamcore::crashpad {

// Starts crash reporting for `release` (the full version string) in the
// production or the development environment. Once, on the main thread, early
// in start-up. The returned closer shuts crash reporting down when it runs or
// is destroyed.
base::ScopedClosureRunner Initialize(bool is_production, std::string_view release);

// Sends one non-fatal error event with `message`, `extra` (a dictionary) as
// its context, and the calling thread's stack trace.
void SendErrorReportWithStackTrace(Error::Severity severity,
                                   std::string_view message,
                                   std::optional<base::Value> extra = std::nullopt);

// Runs `observer` (on the reporting thread) with every report; a null callback
// removes it.
using ErrorReportObserver = base::RepeatingCallback<void(Error::Severity severity,
                                                         std::string_view message,
                                                         const std::optional<base::Value>& extra)>;
void SetErrorReportObserverForTesting(ErrorReportObserver observer);

}  // namespace streamcore::crashpad

#endif  // STREAMCORE_CRASHPAD_H_
