// Copyright Orvo Studio authors.
#include "oqk/qt/cube_lut.h"

#include <string>

#include "base/strings/strcat.h"
#include "base/strings/string_number_conversions.h"
#include "gtest/gtest.h"

namespace oqk {
namespace {

// A size-N identity table: red varies fastest, as .cube files list it.
std::string IdentityTable(int n) {
  std::string text;
  for (int b = 0; b < n; ++b) {
    for (int g = 0; g < n; ++g) {
      for (int r = 0; r < n; ++r) {
        const double scale = 1.0 / (n - 1);
        text += base::NumberToString(r * scale) + " " + base::NumberToString(g * scale) + " " +
                base::NumberToString(b * scale) + "\n";
      }
    }
  }
  return text;
}

const char kEightEntries[] =
    "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";

TEST(CubeLutTest, ReadsASizeTwoTableInFileOrderWithTheDefaultDomain) {
  auto lut = ParseCubeLut(std::string("# made by hand\nTITLE \"Two\"\nLUT_3D_SIZE 2\n") + kEightEntries);
  ASSERT_TRUE(lut.has_value()) << lut.error();
  EXPECT_EQ((*lut)->title, "\"Two\"");
  EXPECT_EQ((*lut)->size, 2);
  EXPECT_EQ((*lut)->domain_min, (LUT3D::RGB{0, 0, 0}));
  EXPECT_EQ((*lut)->domain_max, (LUT3D::RGB{1, 1, 1}));
  ASSERT_EQ((*lut)->table.size(), 8u);
  EXPECT_EQ((*lut)->table[1], (LUT3D::RGB{1, 0, 0}));
  EXPECT_EQ((*lut)->table[6], (LUT3D::RGB{0, 1, 1}));
}

TEST(CubeLutTest, ReadsEveryCommonSize) {
  for (int n : {2, 17, 33, 65}) {
    SCOPED_TRACE(n);
    auto lut = ParseCubeLut(base::StrCat({"LUT_3D_SIZE ", base::NumberToString(n), "\n", IdentityTable(n)}));
    ASSERT_TRUE(lut.has_value()) << lut.error();
    ASSERT_EQ((*lut)->table.size(), static_cast<size_t>(n) * n * n);
    EXPECT_EQ((*lut)->table.back(), (LUT3D::RGB{1, 1, 1}));
    EXPECT_FLOAT_EQ((*lut)->table[1].red, 1.0f / (n - 1));
  }
}

TEST(CubeLutTest, AcceptsWindowsLineEndsBlankLinesAndDomains) {
  auto lut = ParseCubeLut(
      "LUT_3D_SIZE 2\r\n\r\n   \r\nDOMAIN_MIN -0.5 0 0\r\nDOMAIN_MAX 2 1 1e2\r\n"
      "0 0 0\r\n1 0 0\r\n  \t \r\n0 1 0\r\n1 1 0\r\n0 0 1\r\n1 0 1\r\n0 1 1\r\n1 1 1");
  ASSERT_TRUE(lut.has_value()) << lut.error();
  EXPECT_EQ((*lut)->domain_min, (LUT3D::RGB{-0.5f, 0, 0}));
  EXPECT_EQ((*lut)->domain_max, (LUT3D::RGB{2, 1, 100}));
  EXPECT_EQ((*lut)->table.size(), 8u);

  auto ranged = ParseCubeLut(std::string("LUT_3D_INPUT_RANGE 0 4\nLUT_3D_SIZE 2\n") + kEightEntries);
  ASSERT_TRUE(ranged.has_value()) << ranged.error();
  EXPECT_EQ((*ranged)->domain_max, (LUT3D::RGB{4, 4, 4}));
}

TEST(CubeLutTest, RefusesDamagedTablesWithTheirErrorText) {
  const std::string eight = kEightEntries;
  const struct {
    std::string text;
    std::string error;
  } kCases[] = {
      {"", "CUBE file does not contain LUT_3D_SIZE"},
      {"0 0 0\n", "LUT_3D_SIZE must appear before LUT data"},
      {"LUT_3D_SIZE 1\n", "LUT_3D_SIZE must be between 2 and 128: 1"},
      {"LUT_3D_SIZE 129\n", "LUT_3D_SIZE must be between 2 and 128: 129"},
      {"LUT_3D_SIZE 2.5\n", "Invalid LUT_3D_SIZE: 2.5"},
      {"LUT_3D_SIZE 2 2\n", "Invalid LUT_3D_SIZE: LUT_3D_SIZE 2 2"},
      {"LUT_3D_SIZE 2\nLUT_3D_SIZE 2\n", "Duplicate LUT_3D_SIZE directive"},
      {"LUT_3D_SIZE 2\n0 0 0\nTITLE late\n", "TITLE must appear before LUT data"},
      {"LUT_3D_SIZE 2\n0 0 0\nLUT_3D_SIZE 2\n", "LUT_3D_SIZE must appear before LUT data"},
      {"LUT_3D_SIZE 2\n0 0 0\nDOMAIN_MIN 0 0 0\n", "DOMAIN directives must appear before LUT data"},
      {"TITLE\n", "Invalid TITLE directive"},
      {"TITLE a\nTITLE b\n", "Duplicate TITLE directive"},
      {"DOMAIN_MIN 0 0 0\nLUT_3D_INPUT_RANGE 0 1\n", "LUT_3D_INPUT_RANGE conflicts with DOMAIN directives"},
      {"LUT_3D_INPUT_RANGE 0 1\nDOMAIN_MAX 1 1 1\n", "DOMAIN directives conflict with LUT_3D_INPUT_RANGE"},
      {"DOMAIN_MAX 1 1 1\nDOMAIN_MAX 1 1 1\n", "Duplicate DOMAIN_MAX directive"},
      {"DOMAIN_MIN 0 0\n", "Encountered invalid tag: DOMAIN_MIN 0 0"},
      {"LUT_3D_INPUT_RANGE 0 nan\n", "Encountered invalid tag: LUT_3D_INPUT_RANGE 0 nan"},
      {"LUT_3D_SIZE 2\n0 0 0 0\n", "Encountered invalid line when: 0 0 0 0"},
      {"LUT_3D_SIZE 2\n0 0 1e39\n", "Encountered invalid line when: 0 0 1e39"},
      {"LUT_3D_SIZE 2\n0 0 inf\n", "Encountered invalid line when: 0 0 inf"},
      {"LUT_3D_SIZE 2\nNaN 0 0\n", "Encountered invalid line when: NaN 0 0"},
      {"LUT_3D_SIZE 2\n0x1 0 0\n", "Encountered invalid line when: 0x1 0 0"},
      {"lut_3d_size 2\n", "Encountered invalid line when: lut_3d_size 2"},
      {"LUT_1D_SIZE 2\n", "Encountered invalid line when: LUT_1D_SIZE 2"},
      {"LUT_3D_SIZE 2\n" + eight.substr(0, eight.size() - 6), "Expected 8 LUT entries, parsed 7"},
      {"LUT_3D_SIZE 2\n" + eight + "1 1 1\n", "LUT contains more than the expected 8 entries"},
      {"LUT_3D_SIZE 2\nDOMAIN_MAX 1 1 0\n" + eight, "CUBE input domain maximum must exceed its minimum"},
      {std::string(4097, ' ') + "\n", "CUBE line exceeds the maximum supported length"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    auto lut = ParseCubeLut(c.text);
    ASSERT_FALSE(lut.has_value());
    EXPECT_EQ(lut.error(), c.error);
  }
}

TEST(CubeLutTest, AcceptsTheLargestFloatAndALineOfExactlyTheLimit) {
  std::string text = "LUT_3D_SIZE 2\n";
  text += std::string(4096 - 6, ' ') + "0 0 0\n";
  text += "3.4028234663852886e38 0 0\n";
  for (int i = 0; i < 6; ++i)
    text += "1 1 1\n";
  auto lut = ParseCubeLut(text);
  ASSERT_TRUE(lut.has_value()) << lut.error();
  EXPECT_FLOAT_EQ((*lut)->table[1].red, 3.4028234663852886e38f);
}

}  // namespace
}  // namespace oqk
