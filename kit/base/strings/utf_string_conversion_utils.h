// Copyright Orvo Studio authors.
#ifndef BASE_STRINGS_UTF_STRING_CONVERSION_UTILS_H_
#define BASE_STRINGS_UTF_STRING_CONVERSION_UTILS_H_

// Code-point level reading and writing of UTF-8 and UTF-16, shared by the
// conversions, the UTF-8 checks and the JSON reader and writer so that all of
// them agree on what counts as one (possibly broken) character.

#include <cstddef>
#include <cstdint>
#include <string>

namespace base {

inline constexpr uint32_t kUnicodeReplacementCharacter = 0xFFFD;

// A scalar value: at most U+10FFFF and not a surrogate.
constexpr bool IsValidCodepoint(uint32_t code_point) {
  return code_point < 0xD800u || (code_point >= 0xE000u && code_point <= 0x10FFFFu);
}

// A scalar value that is also not a noncharacter (U+FDD0..U+FDEF, U+xFFFE,
// U+xFFFF).
constexpr bool IsValidCharacter(uint32_t code_point) {
  return code_point < 0xD800u || (code_point >= 0xE000u && code_point < 0xFDD0u) ||
         (code_point > 0xFDEFu && code_point <= 0x10FFFFu && (code_point & 0xFFFEu) != 0xFFFEu);
}

// Reads the character that starts at `src[*char_index]`. On return
// `*char_index` is the index of the last unit consumed, so the caller's loop
// increment moves to the next character. Returns false for an ill-formed
// sequence; then `*code_point` is kUnicodeReplacementCharacter and the units
// consumed are the longest prefix that could have begun a well-formed
// character (at least one), so that each broken piece is replaced exactly
// once.
bool ReadUnicodeCharacter(const char* src,
                          size_t src_len,
                          size_t* char_index,
                          uint32_t* code_point);
bool ReadUnicodeCharacter(const char16_t* src,
                          size_t src_len,
                          size_t* char_index,
                          uint32_t* code_point);

// Appends `code_point` and returns the number of units written. An invalid
// code point is written as kUnicodeReplacementCharacter.
size_t WriteUnicodeCharacter(uint32_t code_point, std::string* output);
size_t WriteUnicodeCharacter(uint32_t code_point, std::u16string* output);

}  // namespace base

#endif  // BASE_STRINGS_UTF_STRING_CONVERSION_UTILS_H_
