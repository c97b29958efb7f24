// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CRASH_VALUE_CONVERSION_H_
#define STREAMCORE_CRASH_VALUE_CONVERSION_H_

// Turns a base::Value into the reporting client's value: none, bool, int,
// double and string map one to one, dictionaries (in key order) and lists
// recursively. Raw bytes do not convert: a member or element holding them is
// skipped with a WARNING, and a value that is itself raw bytes gives nullopt.
// Any thread; the result belongs to the caller.

#include <optional>

#include "base/values.h"
#include "sentry.h"

namespace streamcore::crashpad {

std::optional<sentry_value_t> ToSentryValue(const base::Value& value);

}  // namespace streamcore::crashpad

#endif  // STREAMCORE_CRASH_VALUE_CONVERSION_H_
