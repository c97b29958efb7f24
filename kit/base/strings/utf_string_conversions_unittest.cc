// Copyright Orvo Studio authors.
#include "base/strings/utf_string_conversions.h"

#include <string>

#include <gtest/gtest.h>

#include "base/strings/string_util.h"

namespace base {
namespace {

TEST(UtfStringConversionsTest, WellFormedTextRoundTrips) {
  const std::string_view cases[] = {
      "",
      "ascii",
      "\xC3\xA4\xE2\x82\xAC",               // ä €
      "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBD",  // 😀 U+10FFFD
      std::string_view("nul\0in", 6),
      "\xEF\xBF\xBF",  // A noncharacter converts as is.
  };
  for (std::string_view utf8 : cases) {
    std::u16string utf16;
    EXPECT_TRUE(UTF8ToUTF16(utf8.data(), utf8.size(), &utf16));
    std::string back;
    EXPECT_TRUE(UTF16ToUTF8(utf16.data(), utf16.size(), &back));
    EXPECT_EQ(back, utf8);
    std::wstring wide;
    EXPECT_TRUE(UTF8ToWide(utf8.data(), utf8.size(), &wide));
    EXPECT_EQ(WideToUTF8(wide), utf8);
  }
  EXPECT_EQ(UTF8ToUTF16("\xF0\x9F\x98\x80"), std::u16string(u"\xD83D\xDE00"));
}

TEST(UtfStringConversionsTest, EachIllFormedUtf8PieceBecomesOneReplacementCharacter) {
  struct Case {
    std::string_view input;
    std::u16string output;
  } const cases[] = {
      {"a\x80"
       "b",
       u"a\uFFFDb"},
      {"\xC3", u"\uFFFD"},
      {"\xE2\x82"
       "x",
       u"\uFFFDx"},                             // Truncated three-byte form: one piece.
      {"\xF0\x9F\x98", u"\uFFFD"},              // Truncated four-byte form: one piece.
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // Overlong: C0 never starts a character.
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // Surrogate: refused at the second byte.
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xFF\xFE", u"\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    std::u16string output;
    EXPECT_FALSE(UTF8ToUTF16(c.input.data(), c.input.size(), &output))
        << testing::PrintToString(std::string(c.input));
    EXPECT_EQ(output, c.output) << testing::PrintToString(std::string(c.input));
    EXPECT_TRUE(IsStringUTF8AllowingNoncharacters(UTF16ToUTF8(UTF8ToUTF16(c.input))));
  }
}

TEST(UtfStringConversionsTest, LoneSurrogatesInUtf16BecomeReplacementCharacters) {
  struct Case {
    std::u16string input;
    const char* output;
  } const cases[] = {
      {u"a\xD800"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {u"\xDC00", "\xEF\xBF\xBD"},
      {u"\xD800", "\xEF\xBF\xBD"},
      {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_FALSE(UTF16ToUTF8(c.input.data(), c.input.size(), &output));
    EXPECT_EQ(output, c.output);
  }
  std::string from_wide;
  const wchar_t bad_wide[] = {L'a', static_cast<wchar_t>(0x110000), 0};
  EXPECT_FALSE(WideToUTF8(bad_wide, 2, &from_wide));
  EXPECT_EQ(from_wide, "a\xEF\xBF\xBD");
}

TEST(UtfStringConversionsTest, AsciiConversions) {
  EXPECT_EQ(ASCIIToUTF16("abc"), u"abc");
  EXPECT_EQ(UTF16ToASCII(u"abc"), "abc");
}

TEST(UtfStringConversionsDeathTest, AsciiConversionOfNonAsciiIsACallerBug) {
  EXPECT_DEATH(ASCIIToUTF16("\xC3\xA4"), "IsStringASCII");
}

}  // namespace
}  // namespace base
