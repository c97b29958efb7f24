// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_CONTEXT_OPTIONS_H_
#define STREAMCORE_WEBAUDIO_AUDIO_CONTEXT_OPTIONS_H_

#include <optional>

namespace blink {

// How a Web Audio context is made.
struct AudioContextOptions {
  enum class LatencyHint {
    kInteractive,
    kBalanced,
    kPlayback,
  };

  // Frames per second; absent lets the output device decide.
  std::optional<float> sample_rate;
  LatencyHint latency_hint = LatencyHint::kInteractive;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_CONTEXT_OPTIONS_H_
