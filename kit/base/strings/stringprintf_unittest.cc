// Copyright Orvo Studio authors.
#include "base/strings/stringprintf.h"

#include <string>

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(StringPrintfTest, FormatsLikePrintf) {
  EXPECT_EQ(StringPrintf("%d-%s-%02x", 7, "ab", 10), "7-ab-0a");
  EXPECT_EQ(StringPrintf("%s", ""), "");
  EXPECT_EQ(StringPrintf("%%"), "%");
}

TEST(StringPrintfTest, ResultsLargerThanTheStackBufferAreComplete) {
  for (size_t size : {1023u, 1024u, 1025u, 100000u}) {
    const std::string long_text(size, 'x');
    EXPECT_EQ(StringPrintf("<%s>", long_text.c_str()), "<" + long_text + ">") << size;
  }
}

TEST(StringPrintfTest, StringAppendFAppends) {
  std::string text = "Line: ";
  StringAppendF(&text, "%i, column: %i", 3, 14);
  StringAppendF(&text, "%s", "");
  EXPECT_EQ(text, "Line: 3, column: 14");
}

}  // namespace
}  // namespace base
