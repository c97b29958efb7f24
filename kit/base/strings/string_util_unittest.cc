// Copyright Orvo Studio authors.
#include "base/strings/string_util.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(StringUtilTest, TrimWhitespaceASCIIRemovesTheChosenEnds) {
  struct Case {
    const char* input;
    TrimPositions positions;
    const char* output;
    TrimPositions trimmed;
  } const cases[] = {
      {" \t\n\v\f\rab c \r\n", TRIM_ALL, "ab c", TRIM_ALL},
      {"  ab  ", TRIM_LEADING, "ab  ", TRIM_LEADING},
      {"  ab  ", TRIM_TRAILING, "  ab", TRIM_TRAILING},
      {"  ab  ", TRIM_NONE, "  ab  ", TRIM_NONE},
      {"ab", TRIM_ALL, "ab", TRIM_NONE},
      {"   ", TRIM_ALL, "", TRIM_ALL},
      {"", TRIM_ALL, "", TRIM_NONE},
      // Only ASCII whitespace: a no-break space (U+00A0) stays.
      {"\xC2\xA0"
       "a",
       TRIM_ALL,
       "\xC2\xA0"
       "a",
       TRIM_NONE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimWhitespaceASCII(c.input, c.positions), c.output) << c.input;
    std::string output = "old";
    EXPECT_EQ(TrimWhitespaceASCII(c.input, c.positions, &output), c.trimmed) << c.input;
    EXPECT_EQ(output, c.output);
  }
  // Trimming a string into itself.
  std::string in_place = "  x  ";
  TrimWhitespaceASCII(in_place, TRIM_ALL, &in_place);
  EXPECT_EQ(in_place, "x");
}

TEST(StringUtilTest, TrimStringRemovesOnlyTheGivenCharacters) {
  EXPECT_EQ(TrimString("--a-b--", "-", TRIM_ALL), "a-b");
  EXPECT_EQ(TrimString("xyaxy", "xy", TRIM_TRAILING), "xya");
  std::string output;
  EXPECT_TRUE(TrimString("\"quoted\"", "\"", &output));
  EXPECT_EQ(output, "quoted");
  EXPECT_FALSE(TrimString("plain", "\"", &output));
  EXPECT_EQ(output, "plain");
}

TEST(StringUtilTest, CaseFoldingTouchesOnlyAsciiLetters) {
  EXPECT_EQ(ToLowerASCII("AbC-09\xC3\x84"), "abc-09\xC3\x84");
  EXPECT_EQ(ToUpperASCII("aBc-09\xC3\xA4"), "ABC-09\xC3\xA4");
  EXPECT_EQ(ToLowerASCII(u"ÄB"), u"Äb");
  EXPECT_TRUE(EqualsCaseInsensitiveASCII("Content-Type", "content-TYPE"));
  EXPECT_FALSE(EqualsCaseInsensitiveASCII("abc", "abcd"));
  EXPECT_FALSE(EqualsCaseInsensitiveASCII("\xC3\x84", "\xC3\xA4"));
  EXPECT_TRUE(EqualsCaseInsensitiveASCII(u"AbC", u"aBc"));
  EXPECT_EQ(CompareCaseInsensitiveASCII("abc", "ABD"), -1);
  EXPECT_EQ(CompareCaseInsensitiveASCII("ABD", "abc"), 1);
  EXPECT_EQ(CompareCaseInsensitiveASCII("abc", "ABC"), 0);
  EXPECT_EQ(CompareCaseInsensitiveASCII("ab", "abc"), -1);
}

TEST(StringUtilTest, StartsWithAndEndsWithHonourTheCaseMode) {
  struct Case {
    const char* str;
    const char* affix;
    CompareCase mode;
    bool starts;
    bool ends;
  } const cases[] = {
      {"file.JSON", "file", CompareCase::SENSITIVE, true, false},
      {"file.JSON", ".json", CompareCase::SENSITIVE, false, false},
      {"file.JSON", ".json", CompareCase::INSENSITIVE_ASCII, false, true},
      {"file.JSON", "FILE", CompareCase::INSENSITIVE_ASCII, true, false},
      {"ab", "abc", CompareCase::SENSITIVE, false, false},
      {"ab", "", CompareCase::SENSITIVE, true, true},
      {"", "", CompareCase::INSENSITIVE_ASCII, true, true},
      {"", "a", CompareCase::SENSITIVE, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StartsWith(c.str, c.affix, c.mode), c.starts) << c.str << " / " << c.affix;
    EXPECT_EQ(EndsWith(c.str, c.affix, c.mode), c.ends) << c.str << " / " << c.affix;
  }
  EXPECT_TRUE(StartsWith(u"Hello", u"he", CompareCase::INSENSITIVE_ASCII));
  EXPECT_TRUE(EndsWith(u"Hello", u"LO", CompareCase::INSENSITIVE_ASCII));
}

TEST(StringUtilTest, ReplaceSubstringsAfterOffsetNeverRescansItsOwnOutput) {
  struct Case {
    const char* input;
    size_t offset;
    const char* find;
    const char* replace;
    const char* all;
    const char* first;
  } const cases[] = {
      {"aaa", 0, "a", "aa", "aaaaaa", "aaaa"}, {"a.b.c", 2, ".", "::", "a.b::c", "a.b::c"},
      {"abcabc", 0, "abc", "", "", "abc"},     {"abc", 0, "x", "y", "abc", "abc"},
      {"abc", 0, "", "y", "abc", "abc"},       {"abc", 9, "a", "y", "abc", "abc"},
      {"%%s%%", 0, "%%", "%", "%s%", "%s%%"},
  };
  for (const auto& c : cases) {
    std::string all = c.input;
    ReplaceSubstringsAfterOffset(&all, c.offset, c.find, c.replace);
    EXPECT_EQ(all, c.all) << c.input;
    std::string first = c.input;
    ReplaceFirstSubstringAfterOffset(&first, c.offset, c.find, c.replace);
    EXPECT_EQ(first, c.first) << c.input;
  }
}

TEST(StringUtilTest, JoinStringPutsTheSeparatorOnlyBetweenParts) {
  const std::vector<std::string> parts = {"a", "", "c"};
  EXPECT_EQ(JoinString(parts, ", "), "a, , c");
  EXPECT_EQ(JoinString(std::vector<std::string>(), ","), "");
  EXPECT_EQ(JoinString({"one"}, ","), "one");
  EXPECT_EQ(JoinString({"x", "y"}, ""), "xy");
  const std::vector<std::u16string> wide = {u"a", u"b"};
  EXPECT_EQ(JoinString(wide, u"-"), u"a-b");
}

TEST(StringUtilTest, CollapseWhitespaceASCIIMergesRuns) {
  struct Case {
    const char* input;
    bool trim_line_breaks;
    const char* output;
  } const cases[] = {
      {"  a  b\t\tc  ", false, "a b c"},
      {"a\n  b", false, "a b"},
      {"a\n  b", true, "ab"},
      {"a \r\n b c", true, "ab c"},
      {"\n\n", true, ""},
      {"", false, ""},
      {"abc", false, "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CollapseWhitespaceASCII(c.input, c.trim_line_breaks), c.output) << c.input;
  }
}

TEST(StringUtilTest, IsStringUTF8RefusesEveryIllFormedSequence) {
  struct Case {
    std::string_view input;
    bool utf8;
    bool utf8_allowing_noncharacters;
  } const cases[] = {
      {"", true, true},
      {"plain ascii", true, true},
      {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", true, true},  // ä € 😀
      {std::string_view("nul\0inside", 10), true, true},
      {"\x80", false, false},              // Stray continuation byte.
      {"\xC3", false, false},              // Truncated.
      {"\xE2\x82", false, false},          // Truncated.
      {"\xC0\xAF", false, false},          // Overlong '/'.
      {"\xE0\x80\xAF", false, false},      // Overlong.
      {"\xED\xA0\x80", false, false},      // Surrogate U+D800.
      {"\xF4\x90\x80\x80", false, false},  // Above U+10FFFF.
      {"\xFE", false, false},
      {"\xEF\xBF\xBF", false, true},      // Noncharacter U+FFFF.
      {"\xEF\xB7\x90", false, true},      // Noncharacter U+FDD0.
      {"\xF0\x9F\xBF\xBE", false, true},  // Noncharacter U+1FFFE.
      {"\xEF\xBF\xBD", true, true},       // U+FFFD itself.
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsStringUTF8(c.input), c.utf8) << testing::PrintToString(std::string(c.input));
    EXPECT_EQ(IsStringUTF8AllowingNoncharacters(c.input), c.utf8_allowing_noncharacters)
        << testing::PrintToString(std::string(c.input));
  }
  EXPECT_TRUE(IsStringASCII("abc\x7F"));
  EXPECT_FALSE(IsStringASCII("ab\x80"));
  EXPECT_FALSE(IsStringASCII(u"\u00e9"));
}

TEST(StringUtilTest, RemoveAndReplaceCharsWorkInPlace) {
  std::string text = "a-b_c";
  EXPECT_TRUE(RemoveChars(text, "-_", &text));
  EXPECT_EQ(text, "abc");
  EXPECT_FALSE(RemoveChars(text, "-", &text));
  EXPECT_TRUE(ReplaceChars("a/b/c", "/", "\\/", &text));
  EXPECT_EQ(text, "a\\/b\\/c");
  EXPECT_TRUE(ContainsOnlyChars("0110", "01"));
  EXPECT_FALSE(ContainsOnlyChars("012", "01"));
}

}  // namespace
}  // namespace base
