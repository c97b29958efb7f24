// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_DELAY_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_DELAY_H_

// A single-channel circular delay line with a fractional (linearly
// interpolated) delay. The k-rate path applies one delay to a whole block
// (what captured-audio sources use, one line per channel); the a-rate path
// takes one delay per frame from `DelayTimes()`, which the owner fills.
// Guarantees: a delay of 0 returns the block just written; k-rate delays are
// clamped to [0, max delay]; a-rate NaNs act as the maximum, negatives as 0,
// and entries above the maximum are the owner's to avoid.
// Threading: not thread-safe; one thread uses a line at a time.
// Ownership: owns its history and scratch arrays; allocates only when built.

#include <cstdint>
#include <tuple>

#include "streamcore/webaudio/platform/audio/audio_array.h"

namespace blink {

class Delay {
 public:
  Delay(double max_delay_time, float sample_rate, unsigned render_quantum_frames);
  Delay(const Delay&) = delete;
  Delay& operator=(const Delay&) = delete;

  static size_t BufferLengthForDelay(double delay_time, double sample_rate, unsigned render_quantum_frames);

  // The delay of the next k-rate calls, in frames; must be finite.
  void set_delay_frames(double frames);
  double delay_frames() const { return delay_frames_; }
  double DelayTime(float sample_rate) const { return delay_frames_ / sample_rate; }
  float max_delay_time() const { return max_delay_time_; }
  size_t buffer_length() const { return buffer_.size(); }

  // `source` and `destination` may be the same array.
  void ProcessKRate(const float* source, float* destination, uint32_t frames_to_process);
  void ProcessARate(const float* source, float* destination, uint32_t frames_to_process);
  // Per-frame delays in seconds for ProcessARate.
  float* DelayTimes() { return delay_times_.Data(); }

  // Forgets the history; the write position and delay stay.
  void Reset();

  static void HandleNaN(float* delay_times, uint32_t frames_to_process, float max_time);

 private:
  // The a-rate reads, four frames at a time in single precision; returns the
  // frames done (a multiple of 4) and the new write index.
  std::tuple<unsigned, int> ProcessARateVector(float* destination, uint32_t frames_to_process) const;
  // The remaining frames one at a time in double precision; returns the new
  // write index.
  int ProcessARateScalar(unsigned start, int write_index, float* destination, uint32_t frames_to_process) const;
  void WriteBlock(const float* source, uint32_t frames_to_process);

  AudioFloatArray buffer_;
  AudioFloatArray delay_times_;
  AudioFloatArray temp_buffer_;
  const float max_delay_time_;
  const float sample_rate_;
  const unsigned render_quantum_frames_;
  int write_index_ = 0;
  double delay_frames_ = 0;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_DELAY_H_
