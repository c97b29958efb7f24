// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CRASHPAD_H_
#define STREAMCORE_CRASHPAD_H_

// Crash reporting and non-fatal error reports, through the reporting client
// of kit/crash. Initialize() starts the client with its crash handler, so a
// crash leaves a report in "<data>/.sentry-native" with the current
// application and browser logs attached; the other functions send error
// events, feedback, tags and the user of later reports.
//
// The service's address is the --crash-report-dsn switch, empty by default;
// no address or key is built in. Without it nothing is sent and reports stay
// in the database; with it the client sends them from its own thread (a
// crash report at the next start) over https, or plain http to a loopback
// host only.
//
// Everything here does nothing while the feature "EnableCrashpad" is off
// (read at every call). No operation returns a failure: a report that cannot
// be made is logged by the client and dropped.
//
// Threading: Initialize() once, on the main thread, before other threads
// start; the rest from any thread (the client serialises its own state).

#include <optional>
#include <string_view>

#include "base/feature_list.h"
#include "base/functional/callback.h"
#include "base/functional/callback_helpers.h"
#include "base/values.h"
#include "streamcore/error.h"

namespace streamcore {

BASE_DECLARE_FEATURE(kEnableCrashpad);

namespace crashpad {

// The DSN reports are sent to, "https://<public key>@<host>/<project id>";
// empty (the default) keeps them local.
extern const char kCrashReportDsnSwitch[];

// Starts crash reporting for `release` (the full version string) in the
// production or the development environment. The returned closer shuts the
// client down when it runs or is destroyed; starting again after that is a
// bug the process stops on.
base::ScopedClosureRunner Initialize(bool is_production, std::string_view release);

// Sends one message event at the level of `severity` with `extra` (which
// should be a dictionary) as its context; members the client cannot carry
// (raw bytes) are left out with a warning.
void SendErrorReport(Error::Severity severity,
                     std::string_view message,
                     std::optional<base::Value> extra = std::nullopt);
// The same, with the calling thread's stack trace.
void SendErrorReportWithStackTrace(Error::Severity severity,
                                   std::string_view message,
                                   std::optional<base::Value> extra = std::nullopt);

// Sets a tag on every later event and crash report.
void SetEventTag(std::string_view key, std::string_view value);
// Sets the user of every later event; an empty `email` leaves it out. The
// e-mail address is never written to the log.
void SetUserID(std::string_view id, std::string_view email);
// Sends a "Post Stream User Feedback" event with `extra`, then the feedback
// tied to it.
void SendUserFeedback(std::string_view email, std::string_view comments, base::Value extra);

// Runs `observer` (on the reporting thread) with every error report sent
// while the feature is on; a null callback removes it.
using ErrorReportObserver = base::RepeatingCallback<void(Error::Severity severity,
                                                         std::string_view message,
                                                         const std::optional<base::Value>& extra)>;
void SetErrorReportObserverForTesting(ErrorReportObserver observer);

}  // namespace crashpad
}  // namespace streamcore

#endif  // STREAMCORE_CRASHPAD_H_
