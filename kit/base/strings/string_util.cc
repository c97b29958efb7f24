// Copyright Orvo Studio authors.
#include "base/strings/string_util.h"

#include <algorithm>

#include "base/strings/utf_string_conversion_utils.h"

namespace base {

const char kWhitespaceASCII[] = " \t\n\v\f\r";
const char16_t kWhitespaceASCIIAs16[] = u" \t\n\v\f\r";

namespace {

template <typename Char>
std::basic_string<Char> ToLowerImpl(std::basic_string_view<Char> str) {
  std::basic_string<Char> result(str);
  for (Char& c : result)
    c = ToLowerASCII(c);
  return result;
}

template <typename Char>
std::basic_string<Char> ToUpperImpl(std::basic_string_view<Char> str) {
  std::basic_string<Char> result(str);
  for (Char& c : result)
    c = ToUpperASCII(c);
  return result;
}

template <typename Char>
bool EqualsCaseInsensitiveImpl(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToLowerASCII(a[i]) != ToLowerASCII(b[i]))
      return false;
  }
  return true;
}

template <typename Char>
bool StartsWithImpl(std::basic_string_view<Char> str,
                    std::basic_string_view<Char> search_for,
                    CompareCase case_sensitivity) {
  if (search_for.size() > str.size())
    return false;
  const auto prefix = str.substr(0, search_for.size());
  return case_sensitivity == CompareCase::SENSITIVE ? prefix == search_for
                                                    : EqualsCaseInsensitiveImpl(prefix, search_for);
}

template <typename Char>
bool EndsWithImpl(std::basic_string_view<Char> str,
                  std::basic_string_view<Char> search_for,
                  CompareCase case_sensitivity) {
  if (search_for.size() > str.size())
    return false;
  const auto suffix = str.substr(str.size() - search_for.size());
  return case_sensitivity == CompareCase::SENSITIVE ? suffix == search_for
                                                    : EqualsCaseInsensitiveImpl(suffix, search_for);
}

template <typename Element, typename Separator>
auto JoinImpl(std::span<const Element> parts, Separator separator) {
  using String = std::basic_string<typename Separator::value_type>;
  String result;
  if (parts.empty())
    return result;
  size_t length = separator.size() * (parts.size() - 1);
  for (const auto& part : parts)
    length += part.size();
  result.reserve(length);
  bool first = true;
  for (const auto& part : parts) {
    if (!first)
      result.append(separator);
    result.append(part);
    first = false;
  }
  return result;
}

bool IsStringUTF8Impl(std::string_view str, bool allow_noncharacters) {
  const size_t length = str.size();
  for (size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(str[i]) < 0x80)
      continue;
    uint32_t code_point;
    if (!ReadUnicodeCharacter(str.data(), length, &i, &code_point))
      return false;
    if (!allow_noncharacters && !IsValidCharacter(code_point))
      return false;
  }
  return true;
}

}  // namespace

std::string ToLowerASCII(std::string_view str) {
  return ToLowerImpl(str);
}
std::u16string ToLowerASCII(std::u16string_view str) {
  return ToLowerImpl(str);
}
std::string ToUpperASCII(std::string_view str) {
  return ToUpperImpl(str);
}
std::u16string ToUpperASCII(std::u16string_view str) {
  return ToUpperImpl(str);
}

int CompareCaseInsensitiveASCII(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const auto lower_a = static_cast<unsigned char>(ToLowerASCII(a[i]));
    const auto lower_b = static_cast<unsigned char>(ToLowerASCII(b[i]));
    if (lower_a != lower_b)
      return lower_a < lower_b ? -1 : 1;
  }
  if (a.size() == b.size())
    return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsCaseInsensitiveASCII(std::string_view a, std::string_view b) {
  return EqualsCaseInsensitiveImpl(a, b);
}
bool EqualsCaseInsensitiveASCII(std::u16string_view a, std::u16string_view b) {
  return EqualsCaseInsensitiveImpl(a, b);
}

bool StartsWith(std::string_view str, std::string_view search_for, CompareCase case_sensitivity) {
  return StartsWithImpl(str, search_for, case_sensitivity);
}
bool StartsWith(std::u16string_view str,
                std::u16string_view search_for,
                CompareCase case_sensitivity) {
  return StartsWithImpl(str, search_for, case_sensitivity);
}
bool EndsWith(std::string_view str, std::string_view search_for, CompareCase case_sensitivity) {
  return EndsWithImpl(str, search_for, case_sensitivity);
}
bool EndsWith(std::u16string_view str,
              std::u16string_view search_for,
              CompareCase case_sensitivity) {
  return EndsWithImpl(str, search_for, case_sensitivity);
}

std::string_view TrimString(std::string_view input,
                            std::string_view trim_chars,
                            TrimPositions positions) {
  size_t begin = 0;
  size_t end = input.size();
  if (positions & TRIM_LEADING) {
    begin = input.find_first_not_of(trim_chars);
    if (begin == std::string_view::npos)
      return input.substr(input.size());
  }
  if (positions & TRIM_TRAILING) {
    const size_t last = input.find_last_not_of(trim_chars);
    if (last == std::string_view::npos)
      return input.substr(input.size());
    end = last + 1;
  }
  return input.substr(begin, end - begin);
}

bool TrimString(std::string_view input, std::string_view trim_chars, std::string* output) {
  const std::string_view trimmed = TrimString(input, trim_chars, TRIM_ALL);
  const bool changed = trimmed.size() != input.size();
  output->assign(std::string(trimmed));
  return changed;
}

std::string_view TrimWhitespaceASCII(std::string_view input, TrimPositions positions) {
  return TrimString(input, kWhitespaceASCII, positions);
}

TrimPositions TrimWhitespaceASCII(std::string_view input,
                                  TrimPositions positions,
                                  std::string* output) {
  const std::string_view trimmed = TrimString(input, kWhitespaceASCII, positions);
  int trimmed_ends = TRIM_NONE;
  if (!input.empty()) {
    const size_t begin = static_cast<size_t>(trimmed.data() - input.data());
    if (trimmed.empty()) {
      trimmed_ends = positions;
    } else {
      if (begin > 0)
        trimmed_ends |= TRIM_LEADING;
      if (begin + trimmed.size() < input.size())
        trimmed_ends |= TRIM_TRAILING;
    }
  }
  // Copy first: `output` may be the string `input` views.
  output->assign(std::string(trimmed));
  return static_cast<TrimPositions>(trimmed_ends);
}

std::string CollapseWhitespaceASCII(std::string_view text, bool trim_sequences_with_line_breaks) {
  std::string result;
  result.reserve(text.size());
  // Leading whitespace counts as a run that held a line break, so it is
  // dropped like one.
  bool in_whitespace = true;
  bool saw_line_break = true;
  for (char c : text) {
    if (IsAsciiWhitespace(c)) {
      if (!in_whitespace) {
        in_whitespace = true;
        saw_line_break = false;
      }
      if (c == '\n' || c == '\r')
        saw_line_break = true;
      continue;
    }
    if (in_whitespace && !result.empty() && !(trim_sequences_with_line_breaks && saw_line_break)) {
      result.push_back(' ');
    }
    in_whitespace = false;
    result.push_back(c);
  }
  return result;
}

bool ContainsOnlyChars(std::string_view input, std::string_view characters) {
  return input.find_first_not_of(characters) == std::string_view::npos;
}

bool RemoveChars(std::string_view input, std::string_view remove_chars, std::string* output) {
  return ReplaceChars(input, remove_chars, std::string_view(), output);
}

bool ReplaceChars(std::string_view input,
                  std::string_view replace_chars,
                  std::string_view replace_with,
                  std::string* output) {
  std::string result;
  result.reserve(input.size());
  bool replaced = false;
  for (char c : input) {
    if (replace_chars.find(c) != std::string_view::npos) {
      result.append(replace_with);
      replaced = true;
    } else {
      result.push_back(c);
    }
  }
  *output = std::move(result);
  return replaced;
}

void ReplaceSubstringsAfterOffset(std::string* str,
                                  size_t start_offset,
                                  std::string_view find_this,
                                  std::string_view replace_with) {
  if (find_this.empty() || start_offset > str->size())
    return;
  size_t match = str->find(find_this, start_offset);
  if (match == std::string::npos)
    return;
  std::string result(*str, 0, match);
  size_t copied_up_to = match;
  while (match != std::string::npos) {
    result.append(*str, copied_up_to, match - copied_up_to);
    result.append(replace_with);
    copied_up_to = match + find_this.size();
    match = str->find(find_this, copied_up_to);
  }
  result.append(*str, copied_up_to, std::string::npos);
  *str = std::move(result);
}

void ReplaceFirstSubstringAfterOffset(std::string* str,
                                      size_t start_offset,
                                      std::string_view find_this,
                                      std::string_view replace_with) {
  if (find_this.empty() || start_offset > str->size())
    return;
  const size_t match = str->find(find_this, start_offset);
  if (match == std::string::npos)
    return;
  str->replace(match, find_this.size(), replace_with);
}

std::string JoinString(std::span<const std::string> parts, std::string_view separator) {
  return JoinImpl(parts, separator);
}
std::string JoinString(std::span<const std::string_view> parts, std::string_view separator) {
  return JoinImpl(parts, separator);
}
std::string JoinString(std::initializer_list<std::string_view> parts, std::string_view separator) {
  return JoinImpl(std::span<const std::string_view>(parts.begin(), parts.size()), separator);
}
std::u16string JoinString(std::span<const std::u16string> parts, std::u16string_view separator) {
  return JoinImpl(parts, separator);
}

bool IsStringUTF8(std::string_view str) {
  return IsStringUTF8Impl(str, /*allow_noncharacters=*/false);
}

bool IsStringUTF8AllowingNoncharacters(std::string_view str) {
  return IsStringUTF8Impl(str, /*allow_noncharacters=*/true);
}

bool IsStringASCII(std::string_view str) {
  return std::all_of(str.begin(), str.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsStringASCII(std::u16string_view str) {
  return std::all_of(str.begin(), str.end(), [](char16_t c) { return c < 0x80; });
}

}  // namespace base
