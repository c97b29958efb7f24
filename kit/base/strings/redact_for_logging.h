// Copyright Orvo Studio authors.
#ifndef BASE_STRINGS_REDACT_FOR_LOGGING_H_
#define BASE_STRINGS_REDACT_FOR_LOGGING_H_

// The one rule by which URLs and command lines are written to logs. Logs go
// out with crash reports and feedback, so what may carry a credential is cut:
//   - a URL ("scheme://...") loses its user information, query and fragment
//     (access tokens, signed links, the crash-report service's key);
//   - an RTMP or RTMPS URL also loses its last path segment, which is the
//     stream key whatever its shape ("rtmp://host" loses its host);
//   - a switch named like a credential ("--api-key=", "--auth-token=", ...)
//     loses its value.
// Scheme, host, port and path of other URLs stay: they say where a request
// went. Removed parts of a path and switch values read "[FILTERED]"; removed
// queries, fragments and user information leave no trace.
//
// Every scan is linear and without regular expressions: a log line can hold a
// whole JSON document.

#include <string>
#include <string_view>
#include <vector>

namespace base {

inline constexpr std::string_view kRedactedText = "[FILTERED]";

// `url` by the rule above, up to its first white space. Text that does not
// start with "scheme:" is taken for a relative reference: it loses its query
// and fragment.
//   "https://u:p@api.example.com/v1/me?token=abc" -> "https://api.example.com/v1/me"
//   "rtmp://live.example.com/app/live_123_abc"     -> "rtmp://live.example.com/app/[FILTERED]"
std::string RedactUrlForLogging(std::string_view url);

// `text` with every "scheme://" URL in it redacted by the rule above;
// everything else is kept. A URL starts at a word boundary and ends before white space, a quote,
// '<', '>' or '`'.
std::string RedactUrlsInText(std::string_view text);

// Whether a field or switch of this name holds a credential: names ending in
// "key", "password", "passwd", "pwd", "secret", "token", "auth",
// "authorization" or "dsn", in any case ("streamKey", "access_token",
// "crash-report-dsn"; not "keyframe").
bool IsCredentialName(std::string_view name);

// `argv` joined by spaces, each item redacted: the value of a credential
// switch is replaced, URLs anywhere are redacted.
//   {"orvo", "--api-key=s3cret", "https://h/p?x=1"} -> "orvo --api-key=[FILTERED] https://h/p"
std::string RedactCommandLineForLogging(const std::vector<std::string>& argv);

}  // namespace base

#endif  // BASE_STRINGS_REDACT_FOR_LOGGING_H_
