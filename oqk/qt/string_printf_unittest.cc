// Copyright Orvo Studio authors.
#include "oqk/qt/string_printf.h"

#include <cstdarg>
#include <string>

#include <gtest/gtest.h>

namespace oqk {
namespace {

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = stdvnprintf(format, args);
  va_end(args);
  return out;
}

TEST(StdVnPrintfTest, FormatsIntoAStringOfExactLength) {
  EXPECT_EQ(Format("%s=%d", "count", 42), "count=42");
  EXPECT_EQ(Format("%s", std::string(5000, 'x').c_str()).size(), 5000u);
  EXPECT_EQ(Format("%s", ""), "");
  EXPECT_EQ(Format("no arguments"), "no arguments");
}

}  // namespace
}  // namespace oqk
