// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_EQUAL_POWER_PANNER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_EQUAL_POWER_PANNER_H_

// Equal-power panning: sources behind the listener are mirrored to the
// front, the elevation is ignored, and the gains follow a quarter sine so
// that the power stays constant across the field (the stereo panner's law,
// with ±90 degrees as its ±1). No state, no smoothing between quanta; at
// most one quantum (128 frames) a call.

#include "streamcore/webaudio/platform/audio/panner.h"

namespace blink {

class EqualPowerPanner final : public Panner {
 public:
  EqualPowerPanner() = default;

  void Pan(double azimuth,
           double elevation,
           const AudioBus* input_bus,
           AudioBus* output_bus,
           uint32_t frames_to_process,
           AudioBus::ChannelInterpretation interpretation) override;
  void PanWithSampleAccurateValues(double* azimuth,
                                   double* elevation,
                                   const AudioBus* input_bus,
                                   AudioBus* output_bus,
                                   uint32_t frames_to_process,
                                   AudioBus::ChannelInterpretation interpretation) override;
  void Reset() override {}
  double TailTime() const override { return 0; }
  double LatencyTime() const override { return 0; }
  bool RequiresTailProcessing() const override { return false; }
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_EQUAL_POWER_PANNER_H_
