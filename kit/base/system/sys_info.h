// Copyright Orvo Studio authors.
#ifndef BASE_SYSTEM_SYS_INFO_H_
#define BASE_SYSTEM_SYS_INFO_H_

// Facts about the machine and the operating system, read from the kernel
// (sysconf, sched_getaffinity, uname, /proc, /sys). Each answer is best
// effort: a fact that cannot be read gives 0 or the empty text, never an
// error. Any thread.

#include <cstdint>
#include <string>

#include "base/time/time.h"

namespace base {

class SysInfo {
 public:
  SysInfo() = delete;

  // The processors this process may run on (its CPU affinity), at least 1.
  // Read once; SetNumberOfProcessorsForTesting() overrides it.
  static int NumberOfProcessors();
  // Makes NumberOfProcessors() answer `count`; 0 removes the override. For
  // tests; see ScopedNumberOfProcessorsForTesting.
  static void SetNumberOfProcessorsForTesting(int count);

  // Bytes of RAM, and the part the system could hand out now (MemAvailable).
  static uint64_t AmountOfPhysicalMemory();
  static uint64_t AmountOfAvailablePhysicalMemory();
  static int AmountOfPhysicalMemoryMB();

  // "Linux"; the kernel release ("6.1.0-13-amd64") and its leading numbers.
  static std::string OperatingSystemName();
  static std::string OperatingSystemVersion();
  static void OperatingSystemVersionNumbers(int32_t* major_version,
                                            int32_t* minor_version,
                                            int32_t* bugfix_version);
  // "x86_64", "aarch64", ...
  static std::string OperatingSystemArchitecture();

  // The "model name" of /proc/cpuinfo, e.g. "AMD EPYC 7B13 64-Core Processor".
  static std::string CPUModelName();
  // The product name from the firmware tables (DMI), e.g. "ThinkPad X1
  // Carbon"; empty on machines without them.
  static std::string HardwareModelName();

  // Time since the machine started, sleep included.
  static TimeDelta Uptime();
};

}  // namespace base

#endif  // BASE_SYSTEM_SYS_INFO_H_
