// Copyright Orvo Studio authors.
#include "base/strings/string_number_conversions.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace base {
namespace {

template <typename T>
struct IntCase {
  const char* input;
  T output;
  bool success;
};

TEST(StringNumberConversionsTest, StringToIntAcceptsOnlyAWholeNumberAndReportsBestEffort) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const IntCase<int> cases[] = {
      {"0", 0, true},
      {"42", 42, true},
      {"-42", -42, true},
      {"+42", 42, true},
      {"007", 7, true},
      {"-0", 0, true},
      {"2147483647", kMax, true},
      {"-2147483648", kMin, true},
      {"2147483648", kMax, false},
      {"-2147483649", kMin, false},
      {"99999999999999999999", kMax, false},
      {"", 0, false},
      {"-", 0, false},
      {"+", 0, false},
      {"--1", 0, false},
      {"+-1", 0, false},
      {" 42", 42, false},
      {"\t\n42", 42, false},
      {"42 ", 42, false},
      {"42abc", 42, false},
      {"4 2", 4, false},
      {"abc", 0, false},
      {"1.5", 1, false},
      {"1e3", 1, false},
      {"0x10", 0, false},
      {"- 1", 0, false},
  };
  for (const auto& c : cases) {
    int output = -12345;
    EXPECT_EQ(StringToInt(c.input, &output), c.success) << '"' << c.input << '"';
    EXPECT_EQ(output, c.output) << '"' << c.input << '"';
  }
  // An embedded NUL is trailing junk, not the end of the input.
  int output = 0;
  EXPECT_FALSE(StringToInt(std::string_view("12\0"
                                            "3",
                                            4),
                           &output));
  EXPECT_EQ(output, 12);
}

TEST(StringNumberConversionsTest, UnsignedConversionsRefuseAMinusSign) {
  const IntCase<uint64_t> cases[] = {
      {"18446744073709551615", std::numeric_limits<uint64_t>::max(), true},
      {"18446744073709551616", std::numeric_limits<uint64_t>::max(), false},
      {"+7", 7, true},
      {"-1", 0, false},
      {"-0", 0, false},
  };
  for (const auto& c : cases) {
    uint64_t output = 12345;
    EXPECT_EQ(StringToUint64(c.input, &output), c.success) << c.input;
    EXPECT_EQ(output, c.output) << c.input;
  }
  unsigned u = 1;
  EXPECT_TRUE(StringToUint("4294967295", &u));
  EXPECT_EQ(u, 4294967295u);
  EXPECT_FALSE(StringToUint("4294967296", &u));
  size_t size = 1;
  EXPECT_FALSE(StringToSizeT("-5", &size));
  EXPECT_EQ(size, 0u);
}

TEST(StringNumberConversionsTest, StringToInt64CoversTheWholeRange) {
  const IntCase<int64_t> cases[] = {
      {"9223372036854775807", std::numeric_limits<int64_t>::max(), true},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min(), true},
      {"9223372036854775808", std::numeric_limits<int64_t>::max(), false},
      {"-9223372036854775809", std::numeric_limits<int64_t>::min(), false},
  };
  for (const auto& c : cases) {
    int64_t output = 0;
    EXPECT_EQ(StringToInt64(c.input, &output), c.success) << c.input;
    EXPECT_EQ(output, c.output) << c.input;
  }
}

TEST(StringNumberConversionsTest, StringToDoubleIsStrictAndNeverYieldsInfinity) {
  struct Case {
    const char* input;
    double output;
    bool success;
  } const cases[] = {
      {"0", 0.0, true},
      {"1.5", 1.5, true},
      {"-1.5", -1.5, true},
      {"+1.5", 1.5, true},
      {"1.", 1.0, true},
      {".5", 0.5, true},
      {"-.5", -0.5, true},
      {"1e3", 1000.0, true},
      {"1E+3", 1000.0, true},
      {"2.5e-3", 0.0025, true},
      {"3.4028234663852886e38", 3.4028234663852886e38, true},
      {"1e-400", 0.0, true},  // Too small: reads as zero.
      {"4.9e-324", 4.9e-324, true},
      {"1e400", HUGE_VAL, false},
      {"-1e400", -HUGE_VAL, false},
      {"", 0.0, false},
      {".", 0.0, false},
      {"-", 0.0, false},
      {"e5", 0.0, false},
      {" 1.5", 1.5, false},
      {"1.5 ", 1.5, false},
      {"1.5x", 1.5, false},
      {"1e", 1.0, false},
      {"1e+", 1.0, false},
      {"1,5", 1.0, false},
      {"inf", 0.0, false},
      {"Infinity", 0.0, false},
      {"nan", 0.0, false},
      {"0x10", 0.0, false},
  };
  for (const auto& c : cases) {
    double output = 12345;
    EXPECT_EQ(StringToDouble(c.input, &output), c.success) << '"' << c.input << '"';
    EXPECT_EQ(output, c.output) << '"' << c.input << '"';
  }
  double negative_zero = 1;
  EXPECT_TRUE(StringToDouble("-0", &negative_zero));
  EXPECT_TRUE(std::signbit(negative_zero));
}

TEST(StringNumberConversionsTest, NumberToStringWritesShortestRoundTripText) {
  struct Case {
    double input;
    const char* expected;
  } const cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {-1.5, "-1.5"},
      {0.1, "0.1"},
      {100.0, "100"},
      {123.456, "123.456"},
      {1e20, "100000000000000000000"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {1e-6, "0.000001"},
      {1e-7, "1e-7"},
      {1.25e-7, "1.25e-7"},
      {3000000000.0, "3000000000"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {std::nan(""), "NaN"},
      {HUGE_VAL, "Infinity"},
      {-HUGE_VAL, "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberToString(c.input), c.expected) << c.input;
    double round_trip = 0;
    if (std::isfinite(c.input)) {
      ASSERT_TRUE(StringToDouble(NumberToString(c.input), &round_trip)) << c.expected;
      EXPECT_EQ(round_trip, c.input);
    }
  }
  EXPECT_EQ(NumberToString(std::numeric_limits<int>::min()), "-2147483648");
  EXPECT_EQ(NumberToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(NumberToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(StringNumberConversionsTest, HexEncodeWritesUpperCasePairs) {
  const uint8_t bytes[] = {0x00, 0x01, 0x7f, 0x80, 0xab, 0xff};
  EXPECT_EQ(HexEncode(bytes), "00017F80ABFF");
  EXPECT_EQ(HexEncode(bytes, 0), "");
  EXPECT_EQ(HexEncode(std::string_view("A\n")), "410A");
}

TEST(StringNumberConversionsTest, HexStringToBytesNeedsWholePairsOfHexDigits) {
  struct Case {
    const char* input;
    std::vector<uint8_t> output;
    bool success;
  } const cases[] = {
      {"00017F80abFF", {0x00, 0x01, 0x7f, 0x80, 0xab, 0xff}, true},
      {"", {}, false},
      {"0", {}, false},
      {"012", {}, false},
      {"01zz02", {0x01}, false},
      {"0x01", {}, false},
      {"-1", {}, false},
      {" 01", {}, false},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> output;
    EXPECT_EQ(HexStringToBytes(c.input, &output), c.success) << c.input;
    EXPECT_EQ(output, c.output) << c.input;
  }
  std::string text;
  EXPECT_TRUE(HexStringToString("4142", &text));
  EXPECT_EQ(text, "AB");
}

TEST(StringNumberConversionsTest, HexStringToUIntTakesAnOptionalPrefix) {
  struct Case {
    const char* input;
    uint64_t output;
    bool success;
  } const cases[] = {
      {"ff", 0xff, true},
      {"0xFF", 0xff, true},
      {"0X10", 0x10, true},
      {"+0x10", 0x10, true},
      {"ffffffffffffffff", 0xffffffffffffffffull, true},
      {"10000000000000000", 0xffffffffffffffffull, false},
      {"0x", 0, false},
      {"-1", 0, false},
      {"fg", 0xf, false},
      {"", 0, false},
  };
  for (const auto& c : cases) {
    uint64_t output = 1;
    EXPECT_EQ(HexStringToUInt64(c.input, &output), c.success) << c.input;
    EXPECT_EQ(output, c.output) << c.input;
  }
  uint32_t small = 0;
  EXPECT_TRUE(HexStringToUInt("ffffffff", &small));
  EXPECT_EQ(small, 0xffffffffu);
  EXPECT_FALSE(HexStringToUInt("100000000", &small));
}

}  // namespace
}  // namespace base
