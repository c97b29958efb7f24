// Copyright Orvo Studio authors.
#include "streamcore/virtual_camera_frame_timing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace streamcore {

VirtualCameraFrameDuration VirtualCameraFrameDurationForRate(double frame_rate) {
  const double rate = std::isfinite(frame_rate) ? std::clamp(frame_rate, 1.0, 240.0) : 1.0;
  VirtualCameraFrameDuration duration;
  duration.value = std::llround(kVirtualCameraFrameDurationTimescale / rate);
  return duration;
}

base::TimeDelta VirtualCameraMinimumFrameInterval(double frame_rate) {
  const float period = 1'000'000.0f / static_cast<float>(frame_rate);
  int64_t micros = 0;
  if (std::isnan(period)) {
    micros = 0;
  } else if (period >= static_cast<float>(std::numeric_limits<int64_t>::max())) {
    micros = std::numeric_limits<int64_t>::max();
  } else if (period <= static_cast<float>(std::numeric_limits<int64_t>::min())) {
    micros = std::numeric_limits<int64_t>::min();
  } else {
    micros = static_cast<int64_t>(period);
  }
  constexpr int64_t kMargin = 1000;
  if (micros < std::numeric_limits<int64_t>::min() + kMargin)
    micros = std::numeric_limits<int64_t>::min();
  else if (micros != std::numeric_limits<int64_t>::max())
    micros -= kMargin;
  return base::Microseconds(micros);
}

}  // namespace streamcore
