// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_AUDIO_TIMESTAMP_HELPER_H_
#define MEDIA_BASE_AUDIO_TIMESTAMP_HELPER_H_

// Media time from a count of audio frames: base timestamp + frames / rate.
// Computed from the total count every time (not by adding rounded
// durations), so long streams do not drift.
//
// Guarantees: GetTimestamp(n frames) = base + floor(n * 1e6 / rate) µs.
// Threading: a plain object; one sequence at a time.

#include <cstdint>
#include <optional>

#include "base/time/time.h"

namespace media {

class AudioTimestampHelper {
 public:
  // frames x 1,000,000 / rate in whole microseconds, truncated.
  static base::TimeDelta FramesToTime(int64_t frames, int samples_per_second);
  // The frames that `duration` holds at `samples_per_second`, rounded.
  static int64_t TimeToFrames(base::TimeDelta duration, int samples_per_second);

  // `samples_per_second` must be positive.
  explicit AudioTimestampHelper(int samples_per_second);

  // Sets the base and restarts the frame count at 0.
  void SetBaseTimestamp(base::TimeDelta base_timestamp);
  // Forgets the base: has_base_timestamp() is false until the next set.
  void ClearBaseTimestamp();
  bool has_base_timestamp() const { return base_timestamp_.has_value(); }
  // The base; it must have been set.
  base::TimeDelta base_timestamp() const;
  int64_t frame_count() const { return frame_count_; }

  // `frame_count` must not be negative.
  void AddFrames(int64_t frame_count);
  // The time of the frame after the ones added; the base must be set.
  base::TimeDelta GetTimestamp() const;
  // How long `frame_count` frames last, truncated to whole microseconds.
  base::TimeDelta GetFrameDuration(int64_t frame_count) const;

 private:
  const int samples_per_second_;
  std::optional<base::TimeDelta> base_timestamp_;
  int64_t frame_count_ = 0;
};

}  // namespace media

#endif  // MEDIA_BASE_AUDIO_TIMESTAMP_HELPER_H_
