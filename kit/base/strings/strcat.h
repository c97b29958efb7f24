// Copyright Orvo Studio authors.
#ifndef BASE_STRINGS_STRCAT_H_
#define BASE_STRINGS_STRCAT_H_

// Concatenation with one allocation: StrCat({"a", b, c}). Numbers are not
// converted implicitly; use NumberToString.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace base {

[[nodiscard]] std::string StrCat(std::span<const std::string_view> pieces);
[[nodiscard]] std::string StrCat(std::span<const std::string> pieces);
[[nodiscard]] std::string StrCat(std::initializer_list<std::string_view> pieces);
[[nodiscard]] std::u16string StrCat(std::initializer_list<std::u16string_view> pieces);

// Appends to `dest`. A piece may view `dest` itself.
void StrAppend(std::string* dest, std::span<const std::string_view> pieces);
void StrAppend(std::string* dest, std::span<const std::string> pieces);
void StrAppend(std::string* dest, std::initializer_list<std::string_view> pieces);
void StrAppend(std::u16string* dest, std::initializer_list<std::u16string_view> pieces);

}  // namespace base

#endif  // BASE_STRINGS_STRCAT_H_
