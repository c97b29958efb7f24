// Copyright Orvo Studio authors.
#ifndef BASE_STRINGS_STRING_NUMBER_CONVERSIONS_H_
#define BASE_STRINGS_STRING_NUMBER_CONVERSIONS_H_

// Conversions between numbers and their text, independent of the process
// locale (the decimal separator is always '.').
//
// The StringTo* functions are strict: they return true only when the whole
// input is one number of the target type, with an optional leading '+' (or
// '-' for signed types) and nothing else: no blanks before or after, no
// trailing characters, no overflow. They always write `*output` with a best
// effort result, which callers should use only on success:
//   - overflow: the largest (underflow: the smallest) value of the type;
//   - leading blanks or trailing characters: the number that was read;
//   - no number at the start, or empty input: 0.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

std::string NumberToString(int value);
std::string NumberToString(unsigned int value);
std::string NumberToString(long value);
std::string NumberToString(unsigned long value);
std::string NumberToString(long long value);
std::string NumberToString(unsigned long long value);
// The shortest text that reads back as the same double, in the form
// JavaScript uses: "0.1", "100", "1e+21", "1.5e-7"; -0 is "0"; non-finite
// values are "NaN", "Infinity" and "-Infinity".
std::string NumberToString(double value);

bool StringToInt(std::string_view input, int* output);
bool StringToUint(std::string_view input, unsigned* output);
bool StringToInt64(std::string_view input, int64_t* output);
bool StringToUint64(std::string_view input, uint64_t* output);
bool StringToSizeT(std::string_view input, size_t* output);

// Decimal floating point: [+-]digits[.digits][(e|E)[+-]digits], either side
// of the point may be empty but not both. Hex, "inf" and "nan" are refused;
// so is a value that overflows (`*output` is then +/-HUGE_VAL). A value too
// small for a double reads as 0 (with its sign) and succeeds.
bool StringToDouble(std::string_view input, double* output);

// Upper-case hex of the bytes, two digits per byte.
std::string HexEncode(const void* bytes, size_t size);
std::string HexEncode(std::span<const uint8_t> bytes);
std::string HexEncode(std::string_view chars);

// Hex digits, optionally after "0x"/"0X" (and a '+'), with the rules of the
// StringTo* functions above. Values that do not fit fail, with the largest
// value as best effort.
bool HexStringToUInt(std::string_view input, uint32_t* output);
bool HexStringToUInt64(std::string_view input, uint64_t* output);

// Pairs of hex digits to bytes; no prefix or sign. Fails for empty input, an
// odd number of digits or a non-hex character; `*output` then holds the bytes
// decoded before the failure (appended to what it held).
bool HexStringToBytes(std::string_view input, std::vector<uint8_t>* output);
bool HexStringToString(std::string_view input, std::string* output);

}  // namespace base

#endif  // BASE_STRINGS_STRING_NUMBER_CONVERSIONS_H_
