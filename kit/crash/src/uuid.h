// Copyright Orvo Studio authors.
#ifndef KIT_CRASH_SRC_UUID_H_
#define KIT_CRASH_SRC_UUID_H_

// Random (version 4) identifiers of events and reports and their 36-character
// text form, lower-case hex with dashes. Any thread.

#include <optional>
#include <string>
#include <string_view>

#include "sentry.h"

namespace crash {

sentry_uuid_t NewUuid();
std::string UuidToString(const sentry_uuid_t& uuid);
// Only the exact text form is accepted (hex of either case).
std::optional<sentry_uuid_t> ParseUuid(std::string_view text);

}  // namespace crash

#endif  // KIT_CRASH_SRC_UUID_H_
