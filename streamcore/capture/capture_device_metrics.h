// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_CAPTURE_DEVICE_METRICS_H_
#define STREAMCORE_CAPTURE_CAPTURE_DEVICE_METRICS_H_

#include <compare>
#include <cstdint>

#include "base/time/time.h"

namespace streamcore {

// What a running device's frame receiver counted: since the device started
// and since its previous report. If the field order changes, change the
// QML value type CaptureDeviceMetrics (app) too: it reads these fields.
struct CaptureDeviceMetrics {
  // Frames the receiver could not deliver since the device started.
  int64_t frames_dropped = 0;
  base::TimeDelta time_since_device_started;
  uint64_t total_frames_captured = 0;
  base::TimeDelta time_since_last_update;
  uint64_t delta_frames_captured = 0;

  friend bool operator==(const CaptureDeviceMetrics&, const CaptureDeviceMetrics&) = default;
  friend auto operator<=>(const CaptureDeviceMetrics&, const CaptureDeviceMetrics&) = default;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_CAPTURE_DEVICE_METRICS_H_
