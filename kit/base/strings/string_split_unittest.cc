// Copyright Orvo Studio authors.
#include "base/strings/string_split.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace base {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

TEST(StringSplitTest, SplitStringHonoursWhitespaceAndResultModes) {
  struct Case {
    const char* input;
    const char* separators;
    WhitespaceHandling whitespace;
    SplitResult result;
    std::vector<std::string> pieces;
  } const cases[] = {
      {"a,b,c", ",", KEEP_WHITESPACE, SPLIT_WANT_ALL, {"a", "b", "c"}},
      {"a,,b,", ",", KEEP_WHITESPACE, SPLIT_WANT_ALL, {"a", "", "b", ""}},
      {"a,,b,", ",", KEEP_WHITESPACE, SPLIT_WANT_NONEMPTY, {"a", "b"}},
      {" a , b ", ",", KEEP_WHITESPACE, SPLIT_WANT_ALL, {" a ", " b "}},
      {" a , b ", ",", TRIM_WHITESPACE, SPLIT_WANT_ALL, {"a", "b"}},
      {"a, ,b", ",", TRIM_WHITESPACE, SPLIT_WANT_NONEMPTY, {"a", "b"}},
      {"a, ,b", ",", TRIM_WHITESPACE, SPLIT_WANT_ALL, {"a", "", "b"}},
      {"a;b:c", ";:", KEEP_WHITESPACE, SPLIT_WANT_ALL, {"a", "b", "c"}},
      {"abc", ",", KEEP_WHITESPACE, SPLIT_WANT_ALL, {"abc"}},
      {",", ",", KEEP_WHITESPACE, SPLIT_WANT_ALL, {"", ""}},
      {"", ",", KEEP_WHITESPACE, SPLIT_WANT_ALL, {}},
      {"", ",", KEEP_WHITESPACE, SPLIT_WANT_NONEMPTY, {}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(SplitString(c.input, c.separators, c.whitespace, c.result),
                ElementsAreArray(c.pieces))
        << '"' << c.input << '"';
    const std::vector<std::string_view> pieces =
        SplitStringPiece(c.input, c.separators, c.whitespace, c.result);
    EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.end()), c.pieces) << c.input;
  }
}

TEST(StringSplitTest, SplitStringPieceViewsIntoTheInput) {
  const std::string input = "key=value";
  const auto pieces = SplitStringPiece(input, "=", KEEP_WHITESPACE, SPLIT_WANT_ALL);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[1].data(), input.data() + 4);
}

TEST(StringSplitTest, SplitStringUsingSubstrMatchesTheWholeDelimiter) {
  EXPECT_THAT(SplitStringUsingSubstr("a::b:c::", "::", KEEP_WHITESPACE, SPLIT_WANT_ALL),
              ElementsAre("a", "b:c", ""));
  EXPECT_THAT(SplitStringUsingSubstr("a::b:c::", "::", KEEP_WHITESPACE, SPLIT_WANT_NONEMPTY),
              ElementsAre("a", "b:c"));
  EXPECT_THAT(SplitStringUsingSubstr("", "::", KEEP_WHITESPACE, SPLIT_WANT_ALL), ElementsAre(""));
  EXPECT_THAT(SplitStringPieceUsingSubstr(" x -- y ", "--", TRIM_WHITESPACE, SPLIT_WANT_ALL),
              ElementsAre("x", "y"));
  // An empty delimiter splits nothing rather than looping forever.
  EXPECT_THAT(SplitStringUsingSubstr("abc", "", KEEP_WHITESPACE, SPLIT_WANT_ALL),
              ElementsAre("abc"));
}

TEST(StringSplitTest, SplitStringIntoKeyValuePairsKeepsWhatItCanRead) {
  struct Case {
    const char* input;
    bool success;
    StringPairs pairs;
  } const cases[] = {
      {"a:1,b:2", true, {{"a", "1"}, {"b", "2"}}},
      {" a:1 , b:2 ", true, {{"a", "1"}, {"b", "2"}}},
      {"a::1", true, {{"a", "1"}}},
      {"a:1:2", true, {{"a", "1:2"}}},
      {"a:1,,b:2,", true, {{"a", "1"}, {"b", "2"}}},
      {":1", true, {{"", "1"}}},
      {"a:1,novalue,b:2", false, {{"a", "1"}, {"", ""}, {"b", "2"}}},
      {"a:", false, {{"a", ""}}},
      {"", true, {}},
  };
  for (const auto& c : cases) {
    StringPairs pairs = {{"stale", "entry"}};
    EXPECT_EQ(SplitStringIntoKeyValuePairs(c.input, ':', ',', &pairs), c.success) << c.input;
    EXPECT_EQ(pairs, c.pairs) << c.input;
  }
}

}  // namespace
}  // namespace base
