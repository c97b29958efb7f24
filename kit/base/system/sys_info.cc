// Copyright Orvo Studio authors.
#include "base/system/sys_info.h"

#include <sched.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <fstream>
#include <string_view>

#include "base/check_op.h"

namespace base {
namespace {

std::atomic<int> g_number_of_processors_override{0};

int ReadNumberOfProcessors() {
  // The affinity mask is what this process can use (containers and taskset
  // narrow it); the configured count is the fallback.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0)
      return count;
  }
  const long configured = sysconf(_SC_NPROCESSORS_ONLN);
  return configured > 0 ? static_cast<int>(configured) : 1;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kWhitespace = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

// The value of the first "key : value" line of a /proc file, trimmed.
std::string ReadProcField(const char* path, std::string_view key) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
      continue;
    if (Trim(std::string_view(line).substr(0, colon)) == key) {
      return std::string(Trim(std::string_view(line).substr(colon + 1)));
    }
  }
  return {};
}

// "16318068 kB" -> bytes.
uint64_t ParseKilobytes(const std::string& text) {
  uint64_t kilobytes = 0;
  std::from_chars(text.data(), text.data() + text.size(), kilobytes);
  return kilobytes * 1024;
}

std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return std::string(Trim(line));
}

utsname Uname() {
  utsname info = {};
  if (uname(&info) != 0)
    info = utsname{};
  return info;
}

}  // namespace

// static
int SysInfo::NumberOfProcessors() {
  if (const int count = g_number_of_processors_override.load(std::memory_order_relaxed)) {
    return count;
  }
  static const int number_of_processors = ReadNumberOfProcessors();
  return number_of_processors;
}

// static
void SysInfo::SetNumberOfProcessorsForTesting(int count) {
  CHECK_GE(count, 0);
  g_number_of_processors_override.store(count, std::memory_order_relaxed);
}

// static
uint64_t SysInfo::AmountOfPhysicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0)
    return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size);
}

// static
uint64_t SysInfo::AmountOfAvailablePhysicalMemory() {
  return ParseKilobytes(ReadProcField("/proc/meminfo", "MemAvailable"));
}

// static
int SysInfo::AmountOfPhysicalMemoryMB() {
  return static_cast<int>(AmountOfPhysicalMemory() / (1024 * 1024));
}

// static
std::string SysInfo::OperatingSystemName() {
  return Uname().sysname;
}

// static
std::string SysInfo::OperatingSystemVersion() {
  return Uname().release;
}

// static
void SysInfo::OperatingSystemVersionNumbers(int32_t* major_version,
                                            int32_t* minor_version,
                                            int32_t* bugfix_version) {
  // "6.1.0-13-amd64": up to three dot-separated leading numbers; missing
  // ones are 0.
  const std::string release = OperatingSystemVersion();
  int32_t* parts[] = {major_version, minor_version, bugfix_version};
  const char* p = release.data();
  const char* end = release.data() + release.size();
  for (int32_t* part : parts) {
    *part = 0;
    if (p < end) {
      const auto [next, ec] = std::from_chars(p, end, *part);
      if (ec != std::errc()) {
        *part = 0;
        p = end;
        continue;
      }
      p = (next < end && *next == '.') ? next + 1 : end;
    }
  }
}

// static
std::string SysInfo::OperatingSystemArchitecture() {
  return Uname().machine;
}

// static
std::string SysInfo::CPUModelName() {
  std::string name = ReadProcField("/proc/cpuinfo", "model name");
  // ARM kernels name the processor on another line.
  if (name.empty())
    name = ReadProcField("/proc/cpuinfo", "Processor");
  return name;
}

// static
std::string SysInfo::HardwareModelName() {
  return ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
}

// static
TimeDelta SysInfo::Uptime() {
  timespec ts = {};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
    return TimeDelta();
  return TimeDelta::FromTimeSpec(ts);
}

}  // namespace base
