// Copyright Orvo Studio authors.
#ifndef OQK_QT_LOG_SANITIZER_H_
#define OQK_QT_LOG_SANITIZER_H_

// Removes stream keys and credentials from texts before they are logged or
// sent in error reports. What is removed is replaced by "[FILTERED]".
//
// Stream keys are recognised by where they stand, whatever their shape: URLs
// follow the rule of every logged URL (base::RedactUrlsInText: no user
// information, query or fragment, no last path segment of an RTMP(S) URL),
// and the value of a field named like a credential ("key",
// "streamKey", "stream_key", "token", "password", ...). Keys of the known
// shapes "live_<x>_<y>" and "sk_<x>_<y>_<z>" are also removed anywhere.

#include <string>
#include <string_view>

#include "base/strings/redact_for_logging.h"

namespace oqk {

inline constexpr std::string_view kFilteredText = base::kRedactedText;

// For an RTMP or RTMPS URL (scheme in any case): the scheme, the host and the
// application path, then "[FILTERED]" in place of the last path segment; user
// information, query and fragment are dropped. Any other text is returned
// unchanged.
//   "rtmp://live.example.com/app/live_123_abc" -> "rtmp://live.example.com/app/[FILTERED]"
//   "rtmps://host"                             -> "rtmps://[FILTERED]"
std::string sanitize_uri(std::string_view uri);

// `text` with every URL in it redacted as base::RedactUrlsInText does, every
// credential field's value and every key of a known shape replaced by
// "[FILTERED]"; everything else is kept.
std::string sanitize_string(std::string_view text);

}  // namespace oqk

#endif  // OQK_QT_LOG_SANITIZER_H_
