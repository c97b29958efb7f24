// Copyright Orvo Studio authors.
#include "base/strings/utf_string_conversion_utils.h"

namespace base {

namespace {

bool IsContinuation(uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

bool ReadUnicodeCharacter(const char* src,
                          size_t src_len,
                          size_t* char_index,
                          uint32_t* code_point) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(src);
  size_t i = *char_index;
  const uint8_t lead = bytes[i];
  if (lead < 0x80) {
    *code_point = lead;
    return true;
  }

  // The second byte's range depends on the lead so that overlong forms,
  // surrogates and values above U+10FFFF are refused at the earliest byte
  // (Unicode's table of well-formed sequences).
  size_t length = 0;
  uint8_t second_min = 0x80;
  uint8_t second_max = 0xBF;
  uint32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0)
      second_min = 0xA0;
    if (lead == 0xED)
      second_max = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0)
      second_min = 0x90;
    if (lead == 0xF4)
      second_max = 0x8F;
  } else {
    // A stray continuation byte or a lead byte that can never start a
    // well-formed sequence (C0, C1, F5..FF).
    *code_point = kUnicodeReplacementCharacter;
    return false;
  }

  for (size_t n = 1; n < length; ++n) {
    if (i + 1 >= src_len) {
      *char_index = i;
      *code_point = kUnicodeReplacementCharacter;
      return false;
    }
    const uint8_t byte = bytes[i + 1];
    const bool in_range =
        n == 1 ? (byte >= second_min && byte <= second_max) : IsContinuation(byte);
    if (!in_range) {
      *char_index = i;
      *code_point = kUnicodeReplacementCharacter;
      return false;
    }
    value = (value << 6) | (byte & 0x3F);
    ++i;
  }
  *char_index = i;
  *code_point = value;
  return true;
}

bool ReadUnicodeCharacter(const char16_t* src,
                          size_t src_len,
                          size_t* char_index,
                          uint32_t* code_point) {
  const uint32_t unit = src[*char_index];
  if (unit < 0xD800 || unit > 0xDFFF) {
    *code_point = unit;
    return true;
  }
  if (unit <= 0xDBFF && *char_index + 1 < src_len) {
    const uint32_t trail = src[*char_index + 1];
    if (trail >= 0xDC00 && trail <= 0xDFFF) {
      ++*char_index;
      *code_point = 0x10000 + ((unit - 0xD800) << 10) + (trail - 0xDC00);
      return true;
    }
  }
  *code_point = kUnicodeReplacementCharacter;
  return false;
}

size_t WriteUnicodeCharacter(uint32_t code_point, std::string* output) {
  if (!IsValidCodepoint(code_point))
    code_point = kUnicodeReplacementCharacter;
  if (code_point < 0x80) {
    output->push_back(static_cast<char>(code_point));
    return 1;
  }
  if (code_point < 0x800) {
    output->push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    output->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    return 2;
  }
  if (code_point < 0x10000) {
    output->push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    output->push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    output->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    return 3;
  }
  output->push_back(static_cast<char>(0xF0 | (code_point >> 18)));
  output->push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
  output->push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
  output->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  return 4;
}

size_t WriteUnicodeCharacter(uint32_t code_point, std::u16string* output) {
  if (!IsValidCodepoint(code_point))
    code_point = kUnicodeReplacementCharacter;
  if (code_point < 0x10000) {
    output->push_back(static_cast<char16_t>(code_point));
    return 1;
  }
  code_point -= 0x10000;
  output->push_back(static_cast<char16_t>(0xD800 + (code_point >> 10)));
  output->push_back(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
  return 2;
}

}  // namespace base
