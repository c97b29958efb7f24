// Copyright Orvo Studio authors.
#include "streamcore/tracing_metadata.h"

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "base/system/sys_info.h"
#include "base/test/scoped_command_line.h"

namespace streamcore {
namespace {

TEST(TracingMetadataTest, DescribesTheMachineAndTheRun) {
  SetTracingProductVersion("1.2.3-abc");
  std::optional<base::Value::Dict> metadata = GenerateTracingMetadataDict();
  ASSERT_TRUE(metadata);
  EXPECT_EQ(*metadata->FindString("product-version"), "1.2.3-abc");
  EXPECT_EQ(metadata->FindInt("num-cpus"), base::SysInfo::NumberOfProcessors());
  EXPECT_EQ(metadata->FindInt("physical-memory"),
            static_cast<int>(base::SysInfo::AmountOfPhysicalMemory() >> 20));
  EXPECT_EQ(*metadata->FindString("os-name"), base::SysInfo::OperatingSystemName());
  EXPECT_EQ(metadata->FindBool("highres-ticks"), true);
  // Numbers without leading zeros.
  EXPECT_TRUE(std::regex_match(*metadata->FindString("trace-capture-datetime"),
                               std::regex(R"([1-9]\d*-[1-9]\d?-[1-9]\d? [1-9]?\d:[1-9]?\d:[1-9]?\d)")))
      << *metadata->FindString("trace-capture-datetime");
}

TEST(TracingMetadataTest, TheCommandLineKeepsNoSecret) {
  base::test::ScopedCommandLine command_line;
  command_line.GetProcessCommandLine()->AppendSwitchASCII("api-key", "s3cret");
  command_line.GetProcessCommandLine()->AppendArg("https://user:pass@example.com/a?token=t0k");
  std::optional<base::Value::Dict> metadata = GenerateTracingMetadataDict();
  ASSERT_TRUE(metadata);
  const std::string& text = *metadata->FindString("command_line");
  EXPECT_NE(text.find("--api-key="), std::string::npos) << text;
  for (const char* secret : {"s3cret", "pass@", "t0k"})
    EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

}  // namespace
}  // namespace streamcore
