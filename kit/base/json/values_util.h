// Copyright Orvo Studio authors.
#ifndef BASE_JSON_VALUES_UTIL_H_
#define BASE_JSON_VALUES_UTIL_H_

// Stable Value forms of types JSON cannot hold directly, for files that must
// read back across versions. All are strings:
//  - int64_t and TimeDelta: decimal text (microseconds for TimeDelta), since a
//    JSON number would lose precision beyond 2^53;
//  - Time: decimal microseconds since 1601-01-01 UTC;
//  - FilePath: its UTF-8 text;
//  - UnguessableToken: 32 upper-case hex digits of its 16 bytes, the high
//    64-bit half first, each half least significant byte first.
// The readers answer nothing for a null pointer, another type or text that is
// not exactly the written form (they never stop the process: the values come
// from files). Token text may use either case; the all-zero token is refused.

#include <cstdint>
#include <optional>

#include "base/files/file_path.h"
#include "base/time/time.h"
#include "base/unguessable_token.h"
#include "base/values.h"

namespace base {

Value Int64ToValue(int64_t integer);
std::optional<int64_t> ValueToInt64(const Value* value);
std::optional<int64_t> ValueToInt64(const Value& value);

Value TimeDeltaToValue(TimeDelta time_delta);
std::optional<TimeDelta> ValueToTimeDelta(const Value* value);
std::optional<TimeDelta> ValueToTimeDelta(const Value& value);

Value TimeToValue(Time time);
std::optional<Time> ValueToTime(const Value* value);
std::optional<Time> ValueToTime(const Value& value);

Value FilePathToValue(FilePath file_path);
std::optional<FilePath> ValueToFilePath(const Value* value);
std::optional<FilePath> ValueToFilePath(const Value& value);

// `token` must not be empty (checked in debug builds).
Value UnguessableTokenToValue(UnguessableToken token);
std::optional<UnguessableToken> ValueToUnguessableToken(const Value* value);
std::optional<UnguessableToken> ValueToUnguessableToken(const Value& value);

}  // namespace base

#endif  // BASE_JSON_VALUES_UTIL_H_
