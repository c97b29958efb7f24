// Copyright Orvo Studio authors.
#include "streamcore/tracing_metadata.h"

#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <cstring>

#include "base/command_line.h"
#include "base/no_destructor.h"
#include "base/strings/redact_for_logging.h"
#include "base/strings/stringprintf.h"
#include "base/synchronization/lock.h"
#include "base/system/sys_info.h"
#include "base/time/time.h"
#include "base/trace_event/trace_log.h"

namespace streamcore {

namespace {

struct ProductVersion {
  base::Lock lock;
  std::string text;
};

ProductVersion& GetProductVersion() {
  static base::NoDestructor<ProductVersion> version;
  return *version;
}

struct CpuIdentity {
  int family = 0;
  int model = 0;
  int stepping = 0;
  std::string brand;
};

// The processor's identification as the CPUID instruction reports it
// (family and model with their extended parts).
CpuIdentity ReadCpuIdentity() {
  CpuIdentity identity;
#if defined(__x86_64__) || defined(__i386__)
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
    identity.stepping = static_cast<int>(eax & 0xf);
    const int base_family = static_cast<int>((eax >> 8) & 0xf);
    const int base_model = static_cast<int>((eax >> 4) & 0xf);
    identity.family = base_family == 0xf ? base_family + static_cast<int>((eax >> 20) & 0xff)
                                         : base_family;
    identity.model = (base_family == 0x6 || base_family == 0xf)
                         ? base_model + (static_cast<int>((eax >> 16) & 0xf) << 4)
                         : base_model;
  }
  char brand[49] = {};
  if (__get_cpuid_max(0x80000000, nullptr) >= 0x80000004) {
    for (unsigned int leaf = 0; leaf < 3; ++leaf) {
      unsigned int regs[4] = {};
      __get_cpuid(0x80000002 + leaf, &regs[0], &regs[1], &regs[2], &regs[3]);
      std::memcpy(brand + leaf * 16, regs, sizeof(regs));
    }
    identity.brand = brand;
    // The brand text is padded with spaces on some processors.
    while (!identity.brand.empty() && identity.brand.front() == ' ')
      identity.brand.erase(identity.brand.begin());
  }
#endif
  if (identity.brand.empty())
    identity.brand = base::SysInfo::CPUModelName();
  return identity;
}

std::string CaptureDateTime() {
  base::Time::Exploded now;
  base::Time::Now().UTCExplode(&now);
  return base::StringPrintf("%u-%u-%u %d:%d:%d", static_cast<unsigned>(now.year),
                            static_cast<unsigned>(now.month),
                            static_cast<unsigned>(now.day_of_month), now.hour, now.minute,
                            now.second);
}

}  // namespace

void SetTracingProductVersion(std::string version) {
  base::AutoLock hold(GetProductVersion().lock);
  GetProductVersion().text = std::move(version);
}

std::optional<base::Value::Dict> GenerateTracingMetadataDict() {
  base::Value::Dict metadata;
  {
    base::AutoLock hold(GetProductVersion().lock);
    metadata.Set("product-version", GetProductVersion().text);
  }
  metadata.Set("chrome-bitness", static_cast<int>(8 * sizeof(void*)));
  metadata.Set("os-name", base::SysInfo::OperatingSystemName());
  metadata.Set("os-version", base::SysInfo::OperatingSystemVersion());
  metadata.Set("os-arch", base::SysInfo::OperatingSystemArchitecture());

  const CpuIdentity cpu = ReadCpuIdentity();
  metadata.Set("cpu-family", cpu.family);
  metadata.Set("cpu-model", cpu.model);
  metadata.Set("cpu-stepping", cpu.stepping);
  metadata.Set("num-cpus", base::SysInfo::NumberOfProcessors());
  metadata.Set("physical-memory",
               static_cast<int>(base::SysInfo::AmountOfPhysicalMemory() >> 20));
  metadata.Set("cpu-brand", cpu.brand);

  // TimeTicks reads CLOCK_MONOTONIC on Linux.
  metadata.Set("clock-domain", "LINUX_CLOCK_MONOTONIC");
  metadata.Set("highres-ticks", base::TimeTicks::IsHighResolution());
  // A trace file is kept and passed around like a log: the command line
  // goes in by the rule of every logged one (no credential values, no
  // secrets in links).
  metadata.Set("command_line",
               base::CommandLine::InitializedForCurrentProcess()
                   ? base::RedactCommandLineForLogging(base::CommandLine::ForCurrentProcess()->argv())
                   : std::string());
  metadata.Set("trace-capture-datetime", CaptureDateTime());

  auto* trace_log = base::trace_event::TraceLog::GetInstance();
  if (trace_log->GetCurrentTraceConfig().IsArgumentFilterEnabled()) {
    const auto filter = trace_log->GetMetadataFilterPredicate();
    for (auto [key, value] : metadata) {
      if (!filter || !filter.Run(key))
        value = base::Value("__stripped__");
    }
  }
  return metadata;
}

}  // namespace streamcore
