// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_CONTEXT_H_
#define STREAMCORE_WEBAUDIO_AUDIO_CONTEXT_H_

// A Web Audio context: the graph of audio nodes of the process and its
// realtime destination.
//
// The context with its sample rate; it has no nodes or destination and
// renders nothing yet.
//
// Threading: created and used on the audio engine's main thread.

#include <memory>

#include "streamcore/webaudio/audio_context_options.h"

namespace blink {

class AudioContext {
 public:
  // The sample rate must be present and valid for an audio buffer (3000 to
  // 768000 Hz); anything else is a bug of the caller and stops the process.
  static std::unique_ptr<AudioContext> Create(const AudioContextOptions& options);

  AudioContext(const AudioContext&) = delete;
  AudioContext& operator=(const AudioContext&) = delete;
  ~AudioContext();

  float sampleRate() const { return sample_rate_; }
  AudioContextOptions::LatencyHint latencyHint() const { return latency_hint_; }

 private:
  AudioContext(float sample_rate, AudioContextOptions::LatencyHint latency_hint);

  const float sample_rate_;
  const AudioContextOptions::LatencyHint latency_hint_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_CONTEXT_H_
