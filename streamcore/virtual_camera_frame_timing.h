// Copyright Orvo Studio authors.
#ifndef STREAMCORE_VIRTUAL_CAMERA_FRAME_TIMING_H_
#define STREAMCORE_VIRTUAL_CAMERA_FRAME_TIMING_H_

// The timing the virtual camera output derives from a canvas frame rate: the
// duration each published frame carries, and how often the frame sink may
// hand the output a frame.
//
// Threading: pure functions; any thread.

#include <cstdint>

#include "base/time/time.h"

namespace streamcore {

inline constexpr int32_t kVirtualCameraFrameDurationTimescale = 60000;

struct VirtualCameraFrameDuration {
  int64_t value = 0;
  int32_t timescale = kVirtualCameraFrameDurationTimescale;
};

// 1/rate seconds on time scale 60000, rounded to the nearest tick; the rate is
// clamped to 1 to 240 frames per second and a rate that is not finite counts
// as 1. 30 gives 2000/60000, 29.97 gives 2002/60000.
VirtualCameraFrameDuration VirtualCameraFrameDurationForRate(double frame_rate);

// One frame period at `frame_rate` less a millisecond, so that a sink ticking
// at exactly the rate never finds the output's interval unmet. The period is
// computed in single precision and truncated to microseconds; a rate of 0
// gives the largest interval and a rate that is not a number none.
base::TimeDelta VirtualCameraMinimumFrameInterval(double frame_rate);

}  // namespace streamcore

#endif  // STREAMCORE_VIRTUAL_CAMERA_FRAME_TIMING_H_
