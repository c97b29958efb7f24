// Copyright Orvo Studio authors.
#include "base/strings/utf_string_conversions.h"

#include <cstdint>

#include "base/check.h"
#include "base/strings/string_util.h"
#include "base/strings/utf_string_conversion_utils.h"

namespace base {

namespace {

bool ReadCharacter(const char* src, size_t src_len, size_t* index, uint32_t* code_point) {
  return ReadUnicodeCharacter(src, src_len, index, code_point);
}
bool ReadCharacter(const char16_t* src, size_t src_len, size_t* index, uint32_t* code_point) {
  return ReadUnicodeCharacter(src, src_len, index, code_point);
}
bool ReadCharacter(const wchar_t* src, size_t /*src_len*/, size_t* index, uint32_t* code_point) {
  *code_point = static_cast<uint32_t>(src[*index]);
  if (IsValidCodepoint(*code_point))
    return true;
  *code_point = kUnicodeReplacementCharacter;
  return false;
}

void WriteCharacter(uint32_t code_point, std::string* output) {
  WriteUnicodeCharacter(code_point, output);
}
void WriteCharacter(uint32_t code_point, std::u16string* output) {
  WriteUnicodeCharacter(code_point, output);
}
void WriteCharacter(uint32_t code_point, std::wstring* output) {
  output->push_back(static_cast<wchar_t>(code_point));
}

template <typename SrcChar, typename DestString>
bool Convert(const SrcChar* src, size_t src_len, DestString* output) {
  output->clear();
  output->reserve(src_len);
  bool valid = true;
  for (size_t i = 0; i < src_len; ++i) {
    uint32_t code_point;
    if (!ReadCharacter(src, src_len, &i, &code_point))
      valid = false;
    WriteCharacter(code_point, output);
  }
  return valid;
}

}  // namespace

bool UTF8ToUTF16(const char* src, size_t src_len, std::u16string* output) {
  return Convert(src, src_len, output);
}

std::u16string UTF8ToUTF16(std::string_view utf8) {
  std::u16string result;
  Convert(utf8.data(), utf8.size(), &result);
  return result;
}

bool UTF16ToUTF8(const char16_t* src, size_t src_len, std::string* output) {
  return Convert(src, src_len, output);
}

std::string UTF16ToUTF8(std::u16string_view utf16) {
  std::string result;
  Convert(utf16.data(), utf16.size(), &result);
  return result;
}

bool WideToUTF8(const wchar_t* src, size_t src_len, std::string* output) {
  return Convert(src, src_len, output);
}

std::string WideToUTF8(std::wstring_view wide) {
  std::string result;
  Convert(wide.data(), wide.size(), &result);
  return result;
}

bool UTF8ToWide(const char* src, size_t src_len, std::wstring* output) {
  return Convert(src, src_len, output);
}

std::wstring UTF8ToWide(std::string_view utf8) {
  std::wstring result;
  Convert(utf8.data(), utf8.size(), &result);
  return result;
}

std::u16string ASCIIToUTF16(std::string_view ascii) {
  CHECK(IsStringASCII(ascii));
  return std::u16string(ascii.begin(), ascii.end());
}

std::string UTF16ToASCII(std::u16string_view utf16) {
  CHECK(IsStringASCII(utf16));
  return std::string(utf16.begin(), utf16.end());
}

}  // namespace base
