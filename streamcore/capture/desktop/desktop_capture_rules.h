// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_RULES_H_
#define STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_RULES_H_

// The arithmetic of desktop capture, apart from the thread that captures:
// frame durations from requested rates, the pacing of the next capture, and
// which frame sizes are delivered. Pure; any thread.

#include <optional>

#include "base/time/time.h"

namespace streamcore {

// 1,000,000 / rate microseconds, rounded to the nearest microsecond. None for
// a rate that is NaN, infinite, 0 or below, or so low that the duration
// reaches 2^31 microseconds (about 36 minutes): such a rate comes from bad
// input and must not start or retime a capture.
std::optional<base::TimeDelta> FrameDurationForRate(float frame_rate);

// Capture may use 90 % of one core: the next capture starts after the
// larger of the last capture's duration x 100 / 90 and the requested frame
// duration, counted from the start of the last capture. The result is the
// delay from now (the end of the last capture).
base::TimeDelta NextCaptureDelay(base::TimeDelta last_capture_duration,
                                 base::TimeDelta requested_frame_duration);

enum class DesktopFrameSizeVerdict {
  kDeliver,
  kSkipTooSmall,  // No side worth showing, or a side of 0.
  kDropTooLarge,  // Four bytes per pixel would not fit a signed 32-bit length.
};

DesktopFrameSizeVerdict CheckDesktopFrameSize(int width, int height);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_RULES_H_
