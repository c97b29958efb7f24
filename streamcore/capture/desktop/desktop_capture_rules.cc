// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/desktop_capture_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace streamcore {
namespace {

constexpr int kMaxCpuSharePercent = 90;
constexpr int64_t kMaxFrameDurationUs = int64_t{1} << 31;

}  // namespace

std::optional<base::TimeDelta> FrameDurationForRate(float frame_rate) {
  if (!std::isfinite(frame_rate) || frame_rate <= 0.0f) {
    return std::nullopt;
  }
  const double us = std::round(1'000'000.0 / frame_rate);
  if (us >= static_cast<double>(kMaxFrameDurationUs)) {
    return std::nullopt;
  }
  return base::Microseconds(static_cast<int64_t>(us));
}

base::TimeDelta NextCaptureDelay(base::TimeDelta last_capture_duration,
                                 base::TimeDelta requested_frame_duration) {
  const base::TimeDelta period =
      std::max(last_capture_duration * 100 / kMaxCpuSharePercent, requested_frame_duration);
  return std::max(period - last_capture_duration, base::TimeDelta());
}

DesktopFrameSizeVerdict CheckDesktopFrameSize(int width, int height) {
  // A 1 x 600 strip is still a picture; 1 x 1 or anything with a side of 0
  // is not, and the byte-size check below would divide by that 0.
  if ((width <= 1 && height <= 1) || width <= 0 || height <= 0) {
    return DesktopFrameSizeVerdict::kSkipTooSmall;
  }
  if (std::numeric_limits<int32_t>::max() / width / height <= 3) {
    return DesktopFrameSizeVerdict::kDropTooLarge;
  }
  return DesktopFrameSizeVerdict::kDeliver;
}

}  // namespace streamcore
