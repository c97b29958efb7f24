// Copyright Orvo Studio authors.
#include "base/debug/stack_trace.h"

#include <regex>
#include <sstream>

#include <gtest/gtest.h>

namespace base::debug {
namespace {

TEST(StackTraceTest, CapturesTheCallingStackAsNumberedLines) {
  const StackTrace trace;
  ASSERT_FALSE(trace.empty());
  std::istringstream lines(trace.ToString());
  size_t index = 0;
  for (std::string line; std::getline(lines, line); ++index) {
    // Built with append: g++ 12 warns falsely (-Wrestrict) on "#" + string.
    std::string pattern = "#";
    pattern.append(std::to_string(index)).append(" 0x[0-9a-f]+ .+");
    EXPECT_TRUE(std::regex_match(line, std::regex(pattern))) << line;
  }
  EXPECT_EQ(index, trace.addresses().size());
  // Symbols of shared libraries resolve: the test runs below the C library's
  // start-up code.
  EXPECT_NE(trace.ToString().find("libc.so"), std::string::npos) << trace.ToString();
}

TEST(StackTraceTest, KeepsAtMostTheFramesAskedFor) {
  EXPECT_LE(StackTrace(2).addresses().size(), 2u);
  const void* frames[] = {reinterpret_cast<void*>(0x1000), reinterpret_cast<void*>(0x2000)};
  const StackTrace copy(frames, 2);
  ASSERT_EQ(copy.addresses().size(), 2u);
  EXPECT_EQ(copy.addresses()[1], frames[1]);
  std::ostringstream out;
  copy.OutputToStream(&out);
  EXPECT_EQ(out.str(), copy.ToString());
}

TEST(StackTraceTest, PrintWritesToStandardError) {
  const StackTrace trace;
  testing::internal::CaptureStderr();
  trace.Print();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), trace.ToString());
}

}  // namespace
}  // namespace base::debug
