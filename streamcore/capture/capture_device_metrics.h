// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_CAPTURE_DEVICE_METRICS_H_
#define STREAMCORE_CAPTURE_CAPTURE_DEVICE_METRICS_H_

#include <cstdint>

#include "base/time/time.h"

namespace streamcore {

// What a running device's frame receiver counted since the device started.
struct CaptureDeviceMetrics {
  base::TimeTicks start_time;
  int64_t frames_delivered = 0;
  int64_t frames_dropped = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_CAPTURE_DEVICE_METRICS_H_
