// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/audio_callback_metric_reporter.h"

#include "streamcore/webaudio/platform/audio/audio_utilities.h"

namespace blink {

void AudioCallbackMetricReporter::Initialize(int callback_buffer_size, float sample_rate) {
  metric_.expected_callback_interval = callback_buffer_size / static_cast<double>(sample_rate);
  metric_.mean_callback_interval = metric_.expected_callback_interval;
  smoothing_factor_ = audio_utilities::DiscreteTimeConstantForSampleRate(
      smoothing_time_constant_, 1.0 / metric_.expected_callback_interval);
}

void AudioCallbackMetricReporter::BeginTrace(base::TimeTicks now) {
  callback_start_time_ = now;
  if (metric_.number_of_render_calls == 0) {
    // The first callback pretends its predecessor ran one interval earlier.
    previous_callback_start_time_ = callback_end_time_ =
        now - base::Microseconds(static_cast<int64_t>(metric_.expected_callback_interval * 1e6));
  }
  ++metric_.number_of_render_calls;
  callback_interval_ = (callback_start_time_ - previous_callback_start_time_).InSecondsF();
  render_duration_ = (callback_end_time_ - previous_callback_start_time_).InSecondsF();
  metric_.render_capacity = callback_interval_ > 0 ? render_duration_ / callback_interval_ : 0;
  const double diff = callback_interval_ - metric_.mean_callback_interval;
  metric_.mean_callback_interval += smoothing_factor_ * diff;
  metric_.variance_of_callback_interval =
      (1 - smoothing_factor_) * (metric_.variance_of_callback_interval + smoothing_factor_ * diff * diff);
}

void AudioCallbackMetricReporter::EndTrace(base::TimeTicks now) {
  callback_end_time_ = now;
  previous_callback_start_time_ = callback_start_time_;
}

}  // namespace blink
