// Copyright Orvo Studio authors.
#ifndef BASE_JSON_JSON_COMMON_H_
#define BASE_JSON_JSON_COMMON_H_

#include <cstddef>

namespace base {
namespace internal {

// The deepest nesting of lists and dictionaries that the JSON reader and
// writer handle. Both recurse once per level; the cap keeps hostile input far
// from the stack's end, and it is also the most a caller may ask for.
inline constexpr size_t kAbsoluteMaxDepth = 200;

}  // namespace internal
}  // namespace base

#endif  // BASE_JSON_JSON_COMMON_H_
