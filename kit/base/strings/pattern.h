// Copyright Orvo Studio authors.
#ifndef BASE_STRINGS_PATTERN_H_
#define BASE_STRINGS_PATTERN_H_

// Glob matching of a whole string against a pattern in which '*' matches any
// run of characters (also none) and '?' matches exactly one character. A
// backslash makes the next '*', '?' or '\' literal. "Character" means a code
// point: UTF-8 and UTF-16 input is decoded, so '?' matches "é" whole; bytes
// that are not valid UTF-8 count as one character each, so any input is
// accepted. Matching time is linear in the product of the two lengths at
// worst (no exponential backtracking), and nothing is allocated.

#include <string_view>

namespace base {

bool MatchPattern(std::string_view string, std::string_view pattern);
bool MatchPattern(std::u16string_view string, std::u16string_view pattern);

}  // namespace base

#endif  // BASE_STRINGS_PATTERN_H_
