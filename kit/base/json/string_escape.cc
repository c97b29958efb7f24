// Copyright Orvo Studio authors.
#include "base/json/string_escape.h"

#include <cstdint>

#include "base/strings/stringprintf.h"
#include "base/strings/utf_string_conversion_utils.h"

namespace base {

namespace {

// Appends the escape for `code_point` and returns true, or returns false when
// it is written as itself.
bool AppendEscape(uint32_t code_point, std::string* dest) {
  switch (code_point) {
    case '\b':
      dest->append("\\b");
      return true;
    case '\f':
      dest->append("\\f");
      return true;
    case '\n':
      dest->append("\\n");
      return true;
    case '\r':
      dest->append("\\r");
      return true;
    case '\t':
      dest->append("\\t");
      return true;
    case '\\':
      dest->append("\\\\");
      return true;
    case '"':
      dest->append("\\\"");
      return true;
    // "</script>" inside a string must not end an embedding script element.
    case '<':
      dest->append("\\u003C");
      return true;
    case 0x2028:
      dest->append("\\u2028");
      return true;
    case 0x2029:
      dest->append("\\u2029");
      return true;
    default:
      if (code_point < 0x20) {
        StringAppendF(dest, "\\u%04X", static_cast<unsigned>(code_point));
        return true;
      }
      return false;
  }
}

template <typename Char>
bool EscapeImpl(std::basic_string_view<Char> str, bool put_in_quotes, std::string* dest) {
  dest->reserve(dest->size() + str.size() + (put_in_quotes ? 2 : 0));
  if (put_in_quotes)
    dest->push_back('"');
  bool valid = true;
  for (size_t i = 0; i < str.size(); ++i) {
    uint32_t code_point;
    if (!ReadUnicodeCharacter(str.data(), str.size(), &i, &code_point))
      valid = false;
    if (!AppendEscape(code_point, dest))
      WriteUnicodeCharacter(code_point, dest);
  }
  if (put_in_quotes)
    dest->push_back('"');
  return valid;
}

}  // namespace

bool EscapeJSONString(std::string_view str, bool put_in_quotes, std::string* dest) {
  return EscapeImpl(str, put_in_quotes, dest);
}

bool EscapeJSONString(std::u16string_view str, bool put_in_quotes, std::string* dest) {
  return EscapeImpl(str, put_in_quotes, dest);
}

std::string GetQuotedJSONString(std::string_view str) {
  std::string dest;
  EscapeJSONString(str, /*put_in_quotes=*/true, &dest);
  return dest;
}

std::string GetQuotedJSONString(std::u16string_view str) {
  std::string dest;
  EscapeJSONString(str, /*put_in_quotes=*/true, &dest);
  return dest;
}

}  // namespace base
