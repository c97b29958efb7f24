// Copyright Orvo Studio authors.
#include "base/strings/pattern.h"

#include <cstddef>
#include <cstdint>

namespace base {
namespace {

// Length of the character starting at `s[i]`. A lead byte whose continuation
// bytes are missing or wrong counts as a one-byte character.
size_t CharLength(std::string_view s, size_t i) {
  const auto lead = static_cast<uint8_t>(s[i]);
  size_t len = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4;
  }
  if (i + len > s.size())
    return 1;
  for (size_t k = 1; k < len; ++k) {
    if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80)
      return 1;
  }
  return len;
}

size_t CharLength(std::u16string_view s, size_t i) {
  const char16_t c = s[i];
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
    return 2;
  }
  return 1;
}

// The classic greedy glob walk: remember the last '*' and where in the string
// it started matching; on a mismatch let that star swallow one more
// character. Only the last star ever needs to be retried, which keeps the walk
// polynomial.
template <typename StringView>
bool MatchPatternT(StringView string, StringView pattern) {
  using Char = typename StringView::value_type;
  size_t s = 0;
  size_t p = 0;
  size_t star_p = StringView::npos;  // Pattern position after the last star.
  size_t star_s = 0;                 // String position that star resumes from.

  while (s < string.size()) {
    if (p < pattern.size()) {
      const Char pc = pattern[p];
      if (pc == Char('*')) {
        star_p = ++p;
        star_s = s;
        continue;
      }
      if (pc == Char('?')) {
        p += CharLength(pattern, p);
        s += CharLength(string, s);
        continue;
      }
      // A literal character, possibly escaped. A trailing lone backslash is
      // itself literal.
      size_t lit = p;
      if (pc == Char('\\') && p + 1 < pattern.size())
        lit = p + 1;
      const size_t lit_len = CharLength(pattern, lit);
      const size_t str_len = CharLength(string, s);
      if (lit_len == str_len && string.substr(s, str_len) == pattern.substr(lit, lit_len)) {
        p = lit + lit_len;
        s += str_len;
        continue;
      }
    }
    if (star_p == StringView::npos)
      return false;
    star_s += CharLength(string, star_s);
    s = star_s;
    p = star_p;
  }
  // The string is used up: whatever is left of the pattern must be stars.
  while (p < pattern.size() && pattern[p] == Char('*'))
    ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchPattern(std::string_view string, std::string_view pattern) {
  return MatchPatternT(string, pattern);
}

bool MatchPattern(std::u16string_view string, std::u16string_view pattern) {
  return MatchPatternT(string, pattern);
}

}  // namespace base
