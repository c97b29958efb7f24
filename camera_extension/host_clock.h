// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_HOST_CLOCK_H_
#define CAMERA_EXTENSION_HOST_CLOCK_H_

// The host clock of the device's streams: the monotonic clock, read through
// base::TimeTicks so tests run it on mock time. Samples carry it as a
// nanosecond time on time scale 1,000,000,000; the jitter buffer measures
// frame age on the same clock ("uptime").

#include <cstdint>

#include "base/time/time.h"
#include "camera_extension/cmio/time.h"

namespace orvo_vcam {

inline uint64_t HostTimeNanoseconds() {
  return static_cast<uint64_t>((base::TimeTicks::Now() - base::TimeTicks()).InNanoseconds());
}

inline cmio::Time HostClockNow() {
  return cmio::Time::Make(static_cast<int64_t>(HostTimeNanoseconds()), 1'000'000'000);
}

}  // namespace orvo_vcam

#endif  // CAMERA_EXTENSION_HOST_CLOCK_H_
