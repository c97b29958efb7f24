// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_context.h"

#include "base/check.h"

namespace blink {

namespace {

// The range of sample rates an audio buffer accepts.
constexpr float kMinSampleRate = 3000;
constexpr float kMaxSampleRate = 768000;

}  // namespace

// static
std::unique_ptr<AudioContext> AudioContext::Create(const AudioContextOptions& options) {
  CHECK(options.sample_rate.has_value());
  CHECK(*options.sample_rate >= kMinSampleRate && *options.sample_rate <= kMaxSampleRate)
      << "invalid sample rate " << *options.sample_rate;
  return std::unique_ptr<AudioContext>(
      new AudioContext(*options.sample_rate, options.latency_hint));
}

AudioContext::AudioContext(float sample_rate, AudioContextOptions::LatencyHint latency_hint)
    : sample_rate_(sample_rate), latency_hint_(latency_hint) {}

AudioContext::~AudioContext() = default;

}  // namespace blink
