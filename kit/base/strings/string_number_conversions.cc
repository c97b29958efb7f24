// Copyright Orvo Studio authors.
#include "base/strings/string_number_conversions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <type_traits>

#include "base/strings/string_util.h"

namespace base {

namespace {

template <typename T>
std::string IntToString(T value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

int DigitValue(char c, int base) {
  if (base == 10)
    return IsAsciiDigit(c) ? c - '0' : -1;
  return IsHexDigit(c) ? HexDigitToInt(c) : -1;
}

// Reads digits into `*output`, saturating on overflow. Returns true when the
// whole input was digits without overflow.
template <typename T>
bool ParseDigits(std::string_view digits, int base, bool negative, T* output) {
  T value = 0;
  bool ok = !digits.empty();
  for (size_t i = 0; i < digits.size(); ++i) {
    const int digit = DigitValue(digits[i], base);
    if (digit < 0) {
      ok = false;
      break;
    }
    if (negative) {
      if (value < (std::numeric_limits<T>::min() + digit) / base) {
        *output = std::numeric_limits<T>::min();
        return false;
      }
      value = static_cast<T>(value * base - digit);
    } else {
      if (value > (std::numeric_limits<T>::max() - digit) / base) {
        *output = std::numeric_limits<T>::max();
        return false;
      }
      value = static_cast<T>(value * base + digit);
    }
  }
  *output = value;
  return ok;
}

template <typename T>
bool StringToNumber(std::string_view input, int base, T* output) {
  *output = 0;
  bool valid = true;
  size_t i = 0;
  while (i < input.size() && IsAsciiWhitespace(input[i])) {
    valid = false;
    ++i;
  }
  bool negative = false;
  if (i < input.size() && input[i] == '-') {
    if constexpr (!std::is_signed_v<T>)
      return false;
    negative = true;
    ++i;
  } else if (i < input.size() && input[i] == '+') {
    ++i;
  }
  if (base == 16 && input.size() - i >= 2 && input[i] == '0' &&
      (input[i + 1] == 'x' || input[i + 1] == 'X')) {
    i += 2;
  }
  return ParseDigits(input.substr(i), base, negative, output) && valid;
}

// The length of the longest prefix of `input` that is a decimal number, and
// the decimal exponent of its first significant digit (0 for "1", -1 for
// "0.1"), or no significant digit at all.
struct DecimalScan {
  size_t length = 0;
  bool has_significant_digit = false;
  long long magnitude = 0;
};

DecimalScan ScanDecimal(std::string_view input) {
  DecimalScan scan;
  size_t i = 0;
  if (i < input.size() && (input[i] == '+' || input[i] == '-'))
    ++i;
  long long integer_digits_after_first = -1;
  long long leading_fraction_zeros = 0;
  bool any_digit = false;
  while (i < input.size() && IsAsciiDigit(input[i])) {
    any_digit = true;
    if (scan.has_significant_digit) {
      ++integer_digits_after_first;
    } else if (input[i] != '0') {
      scan.has_significant_digit = true;
      integer_digits_after_first = 0;
    }
    ++i;
  }
  if (i < input.size() && input[i] == '.') {
    size_t j = i + 1;
    bool fraction_digit = false;
    while (j < input.size() && IsAsciiDigit(input[j])) {
      fraction_digit = true;
      if (!scan.has_significant_digit) {
        if (input[j] == '0') {
          ++leading_fraction_zeros;
        } else {
          scan.has_significant_digit = true;
          integer_digits_after_first = -1 - leading_fraction_zeros;
        }
      }
      ++j;
    }
    if (any_digit || fraction_digit) {
      any_digit = true;
      i = j;
    }
  }
  if (!any_digit)
    return DecimalScan();
  scan.length = i;
  scan.magnitude = integer_digits_after_first;
  if (i < input.size() && (input[i] == 'e' || input[i] == 'E')) {
    size_t j = i + 1;
    bool negative_exponent = false;
    if (j < input.size() && (input[j] == '+' || input[j] == '-')) {
      negative_exponent = input[j] == '-';
      ++j;
    }
    long long exponent = 0;
    const size_t digits_start = j;
    while (j < input.size() && IsAsciiDigit(input[j])) {
      // Saturate: anything this large over- or underflows regardless.
      if (exponent < 1'000'000'000)
        exponent = exponent * 10 + (input[j] - '0');
      ++j;
    }
    if (j > digits_start) {
      scan.length = j;
      scan.magnitude += negative_exponent ? -exponent : exponent;
    }
  }
  return scan;
}

// Builds the JavaScript form of a finite, non-zero, positive double from its
// shortest decimal digits.
std::string FormatShortest(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.')
      digits.push_back(c);
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  exponent);
  // value = 0.<digits> x 10^point
  const int k = static_cast<int>(digits.size());
  const int point = exponent + 1;
  std::string out;
  if (k <= point && point <= 21) {
    out = digits;
    out.append(static_cast<size_t>(point - k), '0');
  } else if (0 < point && point <= 21) {
    out = digits.substr(0, static_cast<size_t>(point));
    out.push_back('.');
    out.append(digits, static_cast<size_t>(point));
  } else if (-6 < point && point <= 0) {
    out = "0.";
    out.append(static_cast<size_t>(-point), '0');
    out.append(digits);
  } else {
    out.push_back(digits[0]);
    if (k > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.push_back('e');
    out.push_back(point - 1 < 0 ? '-' : '+');
    out.append(IntToString(std::abs(point - 1)));
  }
  return out;
}

}  // namespace

std::string NumberToString(int value) {
  return IntToString(value);
}
std::string NumberToString(unsigned int value) {
  return IntToString(value);
}
std::string NumberToString(long value) {
  return IntToString(value);
}
std::string NumberToString(unsigned long value) {
  return IntToString(value);
}
std::string NumberToString(long long value) {
  return IntToString(value);
}
std::string NumberToString(unsigned long long value) {
  return IntToString(value);
}

std::string NumberToString(double value) {
  if (std::isnan(value))
    return "NaN";
  if (std::isinf(value))
    return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0)
    return "0";
  if (value < 0)
    return "-" + FormatShortest(-value);
  return FormatShortest(value);
}

bool StringToInt(std::string_view input, int* output) {
  return StringToNumber(input, 10, output);
}
bool StringToUint(std::string_view input, unsigned* output) {
  return StringToNumber(input, 10, output);
}
bool StringToInt64(std::string_view input, int64_t* output) {
  return StringToNumber(input, 10, output);
}
bool StringToUint64(std::string_view input, uint64_t* output) {
  return StringToNumber(input, 10, output);
}
bool StringToSizeT(std::string_view input, size_t* output) {
  return StringToNumber(input, 10, output);
}

bool StringToDouble(std::string_view input, double* output) {
  *output = 0;
  bool valid = !input.empty();
  size_t start = 0;
  while (start < input.size() && IsAsciiWhitespace(input[start])) {
    valid = false;
    ++start;
  }
  const std::string_view rest = input.substr(start);
  const DecimalScan scan = ScanDecimal(rest);
  if (scan.length == 0)
    return false;
  if (scan.length != rest.size())
    valid = false;

  // std::from_chars takes no '+'; the sign is put back afterwards so that
  // "-0" keeps its sign.
  std::string_view number = rest.substr(0, scan.length);
  const bool negative = number[0] == '-';
  if (number[0] == '+' || number[0] == '-')
    number.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (scan.has_significant_digit && scan.magnitude > 0) {
      *output = negative ? -HUGE_VAL : HUGE_VAL;
      return false;
    }
    value = 0;
  } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
    return false;
  }
  *output = negative ? -value : value;
  return valid;
}

std::string HexEncode(const void* bytes, size_t size) {
  static constexpr char kHexChars[] = "0123456789ABCDEF";
  const auto* data = static_cast<const uint8_t*>(bytes);
  std::string result;
  result.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    result.push_back(kHexChars[data[i] >> 4]);
    result.push_back(kHexChars[data[i] & 0x0F]);
  }
  return result;
}

std::string HexEncode(std::span<const uint8_t> bytes) {
  return HexEncode(bytes.data(), bytes.size());
}

std::string HexEncode(std::string_view chars) {
  return HexEncode(chars.data(), chars.size());
}

bool HexStringToUInt(std::string_view input, uint32_t* output) {
  return StringToNumber(input, 16, output);
}

bool HexStringToUInt64(std::string_view input, uint64_t* output) {
  return StringToNumber(input, 16, output);
}

namespace {

template <typename Container>
bool HexStringToByteContainer(std::string_view input, Container* output) {
  if (input.empty() || input.size() % 2 != 0)
    return false;
  for (size_t i = 0; i < input.size(); i += 2) {
    if (!IsHexDigit(input[i]) || !IsHexDigit(input[i + 1]))
      return false;
    output->push_back(static_cast<typename Container::value_type>(HexDigitToInt(input[i]) << 4 |
                                                                  HexDigitToInt(input[i + 1])));
  }
  return true;
}

}  // namespace

bool HexStringToBytes(std::string_view input, std::vector<uint8_t>* output) {
  return HexStringToByteContainer(input, output);
}

bool HexStringToString(std::string_view input, std::string* output) {
  return HexStringToByteContainer(input, output);
}

}  // namespace base
