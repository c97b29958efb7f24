// Copyright Orvo Studio authors.
#include "base/system/sys_info.h"

#include <sched.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/system/scoped_number_of_processors_for_testing.h"

namespace base {
namespace {

TEST(SysInfoTest, NumberOfProcessorsIsWhatThisProcessMayUse) {
  cpu_set_t set;
  CPU_ZERO(&set);
  ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
  EXPECT_EQ(SysInfo::NumberOfProcessors(), CPU_COUNT(&set));
}

TEST(SysInfoTest, NumberOfProcessorsCanBeOverriddenForTests) {
  const int real = SysInfo::NumberOfProcessors();
  for (int count : {4, 5, 12}) {
    ScopedNumberOfProcessorsForTesting scoped(count);
    EXPECT_EQ(SysInfo::NumberOfProcessors(), count);
  }
  EXPECT_EQ(SysInfo::NumberOfProcessors(), real);
}

TEST(SysInfoTest, MemoryFiguresAreConsistent) {
  const uint64_t total = SysInfo::AmountOfPhysicalMemory();
  EXPECT_GT(total, 0u);
  EXPECT_EQ(static_cast<uint64_t>(SysInfo::AmountOfPhysicalMemoryMB()), total / (1024 * 1024));
  const uint64_t available = SysInfo::AmountOfAvailablePhysicalMemory();
  EXPECT_GT(available, 0u);
  EXPECT_LE(available, total);
}

TEST(SysInfoTest, OperatingSystemVersionNumbersLeadTheVersionText) {
  EXPECT_EQ(SysInfo::OperatingSystemName(), "Linux");
  int32_t major = -1;
  int32_t minor = -1;
  int32_t bugfix = -1;
  SysInfo::OperatingSystemVersionNumbers(&major, &minor, &bugfix);
  EXPECT_GT(major, 0);
  EXPECT_GE(minor, 0);
  EXPECT_GE(bugfix, 0);
  const std::string prefix = std::to_string(major) + "." + std::to_string(minor);
  EXPECT_EQ(SysInfo::OperatingSystemVersion().rfind(prefix, 0), 0u)
      << SysInfo::OperatingSystemVersion();
  EXPECT_FALSE(SysInfo::OperatingSystemArchitecture().empty());
}

TEST(SysInfoTest, UptimeMatchesTheBootClock) {
  timespec before = {};
  clock_gettime(CLOCK_BOOTTIME, &before);
  const TimeDelta uptime = SysInfo::Uptime();
  timespec after = {};
  clock_gettime(CLOCK_BOOTTIME, &after);
  EXPECT_GE(uptime, TimeDelta::FromTimeSpec(before));
  EXPECT_LE(uptime, TimeDelta::FromTimeSpec(after));
}

}  // namespace
}  // namespace base
