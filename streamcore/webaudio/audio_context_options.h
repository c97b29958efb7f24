// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_CONTEXT_OPTIONS_H_
#define STREAMCORE_WEBAUDIO_AUDIO_CONTEXT_OPTIONS_H_

#include <optional>
#include <string>

namespace blink {

// How a Web Audio context is made.
struct AudioContextOptions {
  enum class LatencyHint {
    kBalanced = 0,
    kInteractive = 1,
    kPlayback = 2,
  };

  // Frames per second; the context needs one.
  std::optional<float> sample_rate;
  // A category, or exact seconds when `latency_hint_seconds` is set.
  LatencyHint latency_hint = LatencyHint::kInteractive;
  std::optional<double> latency_hint_seconds;
  // The output device's unique id; empty is the default device.
  std::optional<std::string> sink_id;
  // False asks for a silent sink (no output device).
  bool audible = true;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_CONTEXT_OPTIONS_H_
