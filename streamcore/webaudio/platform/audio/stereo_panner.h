// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_STEREO_PANNER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_STEREO_PANNER_H_

// The equal-power pan law of a mono or stereo bus into a stereo bus. A mono
// input is spread over both sides; with a stereo input the side the pan
// points to keeps its channel and the other side is equal-power panned
// into it. Pans are clamped to [-1, 1]; gains are computed in double.
// A fixed pan applies one gain pair to the whole block (no smoothing: a
// jump is heard at the block boundary).
// Threading: stateless; any thread.

#include <cstdint>

namespace blink {

class AudioBus;

class StereoPanner {
 public:
  explicit StereoPanner(float sample_rate);

  void PanToTargetValue(const AudioBus* input_bus, AudioBus* output_bus, float pan_value,
                        uint32_t frames_to_process) const;
  void PanWithSampleAccurateValues(const AudioBus* input_bus, AudioBus* output_bus, const float* pan_values,
                                   uint32_t frames_to_process) const;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_STEREO_PANNER_H_
