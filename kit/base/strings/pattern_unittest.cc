// Copyright Orvo Studio authors.
#include "base/strings/pattern.h"

#include <gtest/gtest.h>

namespace base {
namespace {

struct PatternCase {
  const char* string;
  const char* pattern;
  bool matches;
};

TEST(PatternTest, MatchesWholeStringsWithStarsAndQuestionMarks) {
  const PatternCase kCases[] = {
      {"www.google.com", "*.com", true},
      {"www.google.com", "*", true},
      {"", "*", true},
      {"", "", true},
      {"", "?", false},
      {"a", "", false},
      {"www.google.com", "www*.g*.org", false},
      {"Hello", "H?l?o", true},
      {"Hello", "H?lo", false},
      {"www.google.com", "http://*)", false},
      {"www.msn.com", "*.COM", false},  // Case matters.
      {"Hello*1234", "He??o\\*1*", true},
      {"Hello!1234", "He??o\\*1*", false},  // Escaped star is literal.
      {"a?b", "a\\?b", true},
      {"axb", "a\\?b", false},
      {"a\\", "a\\", true},  // A trailing backslash is itself literal.
      {"abcabcabcd", "*abcd", true},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
      {"abc", "abc*", true},
      {"abc", "abc**", true},
      {"abcd", "abc", false},
  };
  for (const PatternCase& c : kCases) {
    EXPECT_EQ(MatchPattern(c.string, c.pattern), c.matches)
        << "\"" << c.string << "\" against \"" << c.pattern << "\"";
  }
}

TEST(PatternTest, QuestionMarkMatchesOneWholeUtf8Character) {
  EXPECT_TRUE(MatchPattern("caf\xC3\xA9", "caf?"));  // é is two bytes.
  EXPECT_FALSE(MatchPattern("caf\xC3\xA9", "caf??"));
  EXPECT_TRUE(MatchPattern("\xF0\x9F\x8E\xA5!", "?!"));  // A four-byte emoji.
  EXPECT_TRUE(MatchPattern("x\xC3\xA9y", "*\xC3\xA9*"));
  // An invalid byte is one character of its own.
  EXPECT_TRUE(
      MatchPattern("a\xFF"
                   "b",
                   "a?b"));
  EXPECT_TRUE(MatchPattern("\xC3", "?"));  // A lead byte without its tail.
}

TEST(PatternTest, QuestionMarkMatchesOneWholeUtf16Character) {
  EXPECT_TRUE(MatchPattern(u"caf\u00E9", u"caf?"));
  EXPECT_TRUE(MatchPattern(u"\U0001F3A5!", u"?!"));  // A surrogate pair.
  EXPECT_FALSE(MatchPattern(u"\U0001F3A5!",
                            u"?"
                            u"?!"));
  EXPECT_TRUE(MatchPattern(u"Hello*1234", u"He??o\\*1*"));
}

}  // namespace
}  // namespace base
