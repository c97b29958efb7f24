// Copyright Orvo Studio authors.
#ifndef BASE_STRINGS_STRING_UTIL_H_
#define BASE_STRINGS_STRING_UTIL_H_

// Byte-string helpers that deliberately know only ASCII: case folding,
// whitespace and comparisons leave every byte above 0x7F untouched, so they
// are safe on UTF-8 text and never depend on the process locale.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// " \t\n\v\f\r", the characters IsAsciiWhitespace() accepts.
extern const char kWhitespaceASCII[];
extern const char16_t kWhitespaceASCIIAs16[];

enum TrimPositions {
  TRIM_NONE = 0,
  TRIM_LEADING = 1 << 0,
  TRIM_TRAILING = 1 << 1,
  TRIM_ALL = TRIM_LEADING | TRIM_TRAILING,
};

enum class CompareCase {
  SENSITIVE,
  INSENSITIVE_ASCII,
};

template <typename Char>
constexpr bool IsAsciiWhitespace(Char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
template <typename Char>
constexpr bool IsAsciiUpper(Char c) {
  return c >= 'A' && c <= 'Z';
}
template <typename Char>
constexpr bool IsAsciiLower(Char c) {
  return c >= 'a' && c <= 'z';
}
template <typename Char>
constexpr bool IsAsciiAlpha(Char c) {
  return IsAsciiUpper(c) || IsAsciiLower(c);
}
template <typename Char>
constexpr bool IsAsciiDigit(Char c) {
  return c >= '0' && c <= '9';
}
template <typename Char>
constexpr bool IsAsciiAlphaNumeric(Char c) {
  return IsAsciiAlpha(c) || IsAsciiDigit(c);
}
template <typename Char>
constexpr bool IsAsciiPrintable(Char c) {
  return c >= ' ' && c <= '~';
}
template <typename Char>
constexpr bool IsHexDigit(Char c) {
  return IsAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// The value of a hex digit; 0 for anything that is not one.
template <typename Char>
constexpr char HexDigitToInt(Char c) {
  if (IsAsciiDigit(c))
    return static_cast<char>(c - '0');
  if (c >= 'A' && c <= 'F')
    return static_cast<char>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f')
    return static_cast<char>(c - 'a' + 10);
  return 0;
}

constexpr char ToLowerASCII(char c) {
  return IsAsciiUpper(c) ? static_cast<char>(c + ('a' - 'A')) : c;
}
constexpr char16_t ToLowerASCII(char16_t c) {
  return IsAsciiUpper(c) ? static_cast<char16_t>(c + ('a' - 'A')) : c;
}
constexpr char ToUpperASCII(char c) {
  return IsAsciiLower(c) ? static_cast<char>(c + ('A' - 'a')) : c;
}
constexpr char16_t ToUpperASCII(char16_t c) {
  return IsAsciiLower(c) ? static_cast<char16_t>(c + ('A' - 'a')) : c;
}

std::string ToLowerASCII(std::string_view str);
std::u16string ToLowerASCII(std::u16string_view str);
std::string ToUpperASCII(std::string_view str);
std::u16string ToUpperASCII(std::u16string_view str);

// Compares ignoring ASCII case: <0, 0 or >0 as for memcmp of the lower-cased
// strings, a shorter prefix ordering first.
int CompareCaseInsensitiveASCII(std::string_view a, std::string_view b);
bool EqualsCaseInsensitiveASCII(std::string_view a, std::string_view b);
bool EqualsCaseInsensitiveASCII(std::u16string_view a, std::u16string_view b);

bool StartsWith(std::string_view str,
                std::string_view search_for,
                CompareCase case_sensitivity = CompareCase::SENSITIVE);
bool StartsWith(std::u16string_view str,
                std::u16string_view search_for,
                CompareCase case_sensitivity = CompareCase::SENSITIVE);
bool EndsWith(std::string_view str,
              std::string_view search_for,
              CompareCase case_sensitivity = CompareCase::SENSITIVE);
bool EndsWith(std::u16string_view str,
              std::u16string_view search_for,
              CompareCase case_sensitivity = CompareCase::SENSITIVE);

// Removes the characters of `trim_chars` from the chosen ends. The view form
// points into `input`; the other writes `output` (which may alias nothing in
// `input`) and returns whether anything was removed.
std::string_view TrimString(std::string_view input,
                            std::string_view trim_chars,
                            TrimPositions positions);
bool TrimString(std::string_view input, std::string_view trim_chars, std::string* output);

// Removes kWhitespaceASCII from the chosen ends. The string form returns the
// ends that actually had whitespace.
std::string_view TrimWhitespaceASCII(std::string_view input, TrimPositions positions);
TrimPositions TrimWhitespaceASCII(std::string_view input,
                                  TrimPositions positions,
                                  std::string* output);

// Trims both ends, drops every inner whitespace run that holds a CR or LF when
// `trim_sequences_with_line_breaks` is set, and turns every other inner run
// into one space. Useful for text pasted from terminals.
std::string CollapseWhitespaceASCII(std::string_view text, bool trim_sequences_with_line_breaks);

bool ContainsOnlyChars(std::string_view input, std::string_view characters);

// Removes every character of `remove_chars` from `input` into `output`;
// returns whether any was removed. `output` may be the same string as `input`.
bool RemoveChars(std::string_view input, std::string_view remove_chars, std::string* output);
// Replaces every character of `replace_chars` by `replace_with`.
bool ReplaceChars(std::string_view input,
                  std::string_view replace_chars,
                  std::string_view replace_with,
                  std::string* output);

// Replaces occurrences of `find_this` at or after `start_offset`. Matches are
// found left to right in the original text, so a replacement never produces a
// new match. An empty `find_this` or an offset past the end changes nothing.
void ReplaceSubstringsAfterOffset(std::string* str,
                                  size_t start_offset,
                                  std::string_view find_this,
                                  std::string_view replace_with);
void ReplaceFirstSubstringAfterOffset(std::string* str,
                                      size_t start_offset,
                                      std::string_view find_this,
                                      std::string_view replace_with);

std::string JoinString(std::span<const std::string> parts, std::string_view separator);
std::string JoinString(std::span<const std::string_view> parts, std::string_view separator);
std::string JoinString(std::initializer_list<std::string_view> parts, std::string_view separator);
std::u16string JoinString(std::span<const std::u16string> parts, std::u16string_view separator);

// True for well-formed UTF-8 without surrogates, code points above U+10FFFF
// or noncharacters (U+FDD0..U+FDEF, U+xFFFE, U+xFFFF).
bool IsStringUTF8(std::string_view str);
// As IsStringUTF8() but noncharacters are accepted.
bool IsStringUTF8AllowingNoncharacters(std::string_view str);
bool IsStringASCII(std::string_view str);
bool IsStringASCII(std::u16string_view str);

}  // namespace base

#endif  // BASE_STRINGS_STRING_UTIL_H_
