// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/audio_utilities.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

#include "base/check.h"
#include "base/logging.h"

namespace blink::audio_utilities {

float DecibelsToLinear(float decibels) {
  return std::pow(10.0f, 0.05f * decibels);
}

float LinearToDecibels(float linear) {
  return 20.0f * std::log10(linear);
}

double DiscreteTimeConstantForSampleRate(double time_constant, double sample_rate) {
  return 1.0 - std::exp(-1.0 / (sample_rate * time_constant));
}

uint64_t TimeToSampleFrame(double time, double sample_rate, int rounding) {
  // std::round rounds halves away from zero.
  double frame = std::round(time * sample_rate * 1024.0) / 1024.0;
  switch (rounding) {
    case kRoundToNearest:
      frame = std::round(frame);
      break;
    case kRoundDown:
      frame = std::floor(frame);
      break;
    case kRoundUp:
      frame = std::ceil(frame);
      break;
    default:
      LOG(ERROR) << "TimeToSampleFrame: unknown rounding " << rounding;
      break;
  }
  if (frame >= 18446744073709551616.0) {  // 2^64
    return std::numeric_limits<uint64_t>::max();
  }
  return static_cast<uint64_t>(frame);
}

base::TimeDelta FramesToTime(uint64_t frames, float sample_rate) {
  CHECK(sample_rate > 0.f) << "sample_rate > 0.f";
  const int64_t micros = static_cast<int64_t>(frames) * 1000000;
  return base::Microseconds(static_cast<int64_t>(static_cast<float>(micros) / sample_rate));
}

bool IsValidAudioBufferSampleRate(float sample_rate) {
  return sample_rate >= MinAudioBufferSampleRate() && sample_rate <= MaxAudioBufferSampleRate();
}

float MinAudioBufferSampleRate() {
  return 3000;
}

float MaxAudioBufferSampleRate() {
  return 768000;
}

bool IsPowerOfTwo(size_t x) {
  return x && !(x & (x - 1));
}

std::string GetSinkIdForTracing(const WebAudioSinkDescriptor& sink_descriptor) {
  if (sink_descriptor.Type() == WebAudioSinkDescriptor::kSilent) {
    return "SILENT SINK";
  }
  return sink_descriptor.SinkId().empty() ? "DEFAULT SINK" : sink_descriptor.SinkId();
}

std::string GetSinkInfoForTracing(const WebAudioSinkDescriptor& sink_descriptor,
                                  const WebAudioLatencyHint& latency_hint,
                                  int channel_count,
                                  float sample_rate,
                                  int callback_buffer_size) {
  static constexpr const char* kCategories[] = {"interactive", "balanced", "playback", "exact", "invalid"};
  const int category = latency_hint.Category();
  std::string text = "sink info: " + GetSinkIdForTracing(sink_descriptor) + ", latency hint: " +
                     (category >= 0 && category <= 4 ? kCategories[category] : "");
  if (category == WebAudioLatencyHint::kCategoryExact) {
    text += fmt::format(" ({}s)", latency_hint.Seconds());
  }
  text += fmt::format(", channel count: {}, sample rate: {}, callback buffer size: {}", channel_count,
                      sample_rate, callback_buffer_size);
  return text;
}

}  // namespace blink::audio_utilities
