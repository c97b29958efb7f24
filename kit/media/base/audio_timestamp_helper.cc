// Copyright Orvo Studio authors.
#include "media/base/audio_timestamp_helper.h"

#include "base/check.h"
#include "base/check_op.h"

namespace media {

// static
base::TimeDelta AudioTimestampHelper::FramesToTime(int64_t frames, int samples_per_second) {
  // 128-bit intermediate: a year of 192 kHz audio times 10^6 stays exact.
  const __int128 micros = static_cast<__int128>(frames) * 1'000'000 / samples_per_second;
  return base::Microseconds(static_cast<int64_t>(micros));
}

// static
int64_t AudioTimestampHelper::TimeToFrames(base::TimeDelta duration, int samples_per_second) {
  return static_cast<int64_t>(duration.InSecondsF() * samples_per_second + 0.5);
}

AudioTimestampHelper::AudioTimestampHelper(int samples_per_second)
    : samples_per_second_(samples_per_second) {
  CHECK_GT(samples_per_second_, 0);
}

void AudioTimestampHelper::SetBaseTimestamp(base::TimeDelta base_timestamp) {
  base_timestamp_ = base_timestamp;
  frame_count_ = 0;
}

void AudioTimestampHelper::ClearBaseTimestamp() {
  base_timestamp_.reset();
  frame_count_ = 0;
}

base::TimeDelta AudioTimestampHelper::base_timestamp() const {
  CHECK(base_timestamp_.has_value()) << "No base timestamp set";
  return *base_timestamp_;
}

void AudioTimestampHelper::AddFrames(int64_t frame_count) {
  CHECK_GE(frame_count, 0);
  frame_count_ += frame_count;
}

base::TimeDelta AudioTimestampHelper::GetTimestamp() const {
  return base_timestamp() + FramesToTime(frame_count_, samples_per_second_);
}

base::TimeDelta AudioTimestampHelper::GetFrameDuration(int64_t frame_count) const {
  return FramesToTime(frame_count, samples_per_second_);
}

}  // namespace media
