// Copyright Orvo Studio authors.
#include "base/strings/strcat.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(StrCatTest, ConcatenatesAllPieces) {
  const std::string middle = "b";
  EXPECT_EQ(StrCat({"a", middle, std::string_view("c")}), "abc");
  EXPECT_EQ(StrCat(std::vector<std::string>()), "");
  const std::vector<std::string> parts = {"x", "", "y"};
  EXPECT_EQ(StrCat(parts), "xy");
  EXPECT_EQ(StrCat({u"a", u"b"}), u"ab");
}

TEST(StrCatTest, StrAppendMayReadFromTheDestination) {
  std::string text = "ab";
  StrAppend(&text, {text, "-", text});
  EXPECT_EQ(text, "abab-ab");
  // Large enough that appending must reallocate while a piece views it.
  std::string big(100, 'x');
  big.shrink_to_fit();
  StrAppend(&big, {big});
  EXPECT_EQ(big, std::string(200, 'x'));
  std::u16string wide = u"a";
  StrAppend(&wide, {u"b", u"c"});
  EXPECT_EQ(wide, u"abc");
}

}  // namespace
}  // namespace base
