// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_CALLBACK_METRIC_REPORTER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_CALLBACK_METRIC_REPORTER_H_

// Measures device callbacks: their interval (exponentially smoothed mean and
// variance, time constant 1 s) and render capacity (render duration ÷
// interval). Threading: the render thread only.

#include "base/time/time.h"
#include "streamcore/webaudio/platform/audio/audio_io_callback.h"

namespace blink {

class AudioCallbackMetricReporter {
 public:
  void Initialize(int callback_buffer_size, float sample_rate);
  // `now` is the callback's start (or end) time.
  void BeginTrace(base::TimeTicks now);
  void EndTrace(base::TimeTicks now);
  const AudioCallbackMetric& GetMetric() const { return metric_; }

 private:
  base::TimeTicks callback_start_time_;
  base::TimeTicks previous_callback_start_time_;
  base::TimeTicks callback_end_time_;
  double callback_interval_ = 0;
  double render_duration_ = 0;
  const double smoothing_time_constant_ = 1.0;
  double smoothing_factor_ = 0;
  AudioCallbackMetric metric_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_AUDIO_CALLBACK_METRIC_REPORTER_H_
