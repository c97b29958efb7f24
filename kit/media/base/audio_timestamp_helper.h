// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_AUDIO_TIMESTAMP_HELPER_H_
#define MEDIA_BASE_AUDIO_TIMESTAMP_HELPER_H_

// Frame and time conversions of audio streams.

#include <cstdint>

#include "base/time/time.h"

namespace media {

class AudioTimestampHelper {
 public:
  // frames × 1,000,000 ÷ rate in whole microseconds, truncated.
  static base::TimeDelta FramesToTime(int64_t frames, int samples_per_second) {
    return base::Microseconds(frames * base::Time::kMicrosecondsPerSecond / samples_per_second);
  }
  // The frames that `duration` holds at `samples_per_second`, rounded.
  static int64_t TimeToFrames(base::TimeDelta duration, int samples_per_second) {
    return static_cast<int64_t>(duration.InSecondsF() * samples_per_second + 0.5);
  }
};

}  // namespace media

#endif  // MEDIA_BASE_AUDIO_TIMESTAMP_HELPER_H_
