// Copyright Orvo Studio authors.
#ifndef BASE_JSON_STRING_ESCAPE_H_
#define BASE_JSON_STRING_ESCAPE_H_

// Escaping of text for JSON string literals. The output is always well-formed
// UTF-8 that a strict JSON reader accepts and that is safe to embed in an HTML
// <script>: '"' and '\' are escaped, control characters become \b \f \n \r \t
// or \u00XX, '<' becomes \u003C, and U+2028/U+2029 (line breaks for older
// JavaScript engines) become \u2028/\u2029. Other characters are copied as
// UTF-8.

#include <string>
#include <string_view>

namespace base {

// Appends the escaped form of UTF-8 `str`, wrapped in double quotes when
// `put_in_quotes`. Each ill-formed UTF-8 sequence is written as U+FFFD and the
// answer is false (the output is still valid JSON).
bool EscapeJSONString(std::string_view str, bool put_in_quotes, std::string* dest);
bool EscapeJSONString(std::u16string_view str, bool put_in_quotes, std::string* dest);

// The quoted, escaped form of `str`.
std::string GetQuotedJSONString(std::string_view str);
std::string GetQuotedJSONString(std::u16string_view str);

}  // namespace base

#endif  // BASE_JSON_STRING_ESCAPE_H_
