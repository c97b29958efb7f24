// Copyright Orvo Studio authors.
#ifndef BASE_STRINGS_UTF_STRING_CONVERSIONS_H_
#define BASE_STRINGS_UTF_STRING_CONVERSIONS_H_

// Conversions between UTF-8, UTF-16 and wide (UTF-32 on Linux) text. Every
// ill-formed sequence (broken UTF-8, lone surrogates, values above U+10FFFF)
// becomes one U+FFFD, so the result is always well formed; the bool forms
// also say whether the input was.

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

bool UTF8ToUTF16(const char* src, size_t src_len, std::u16string* output);
std::u16string UTF8ToUTF16(std::string_view utf8);
bool UTF16ToUTF8(const char16_t* src, size_t src_len, std::string* output);
std::string UTF16ToUTF8(std::u16string_view utf16);

bool WideToUTF8(const wchar_t* src, size_t src_len, std::string* output);
std::string WideToUTF8(std::wstring_view wide);
bool UTF8ToWide(const char* src, size_t src_len, std::wstring* output);
std::wstring UTF8ToWide(std::string_view utf8);

// For text known to be ASCII (checked: anything else is a bug of the caller).
std::u16string ASCIIToUTF16(std::string_view ascii);
std::string UTF16ToASCII(std::u16string_view utf16);

}  // namespace base

#endif  // BASE_STRINGS_UTF_STRING_CONVERSIONS_H_
