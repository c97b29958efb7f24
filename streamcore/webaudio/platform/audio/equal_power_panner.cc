// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/equal_power_panner.h"

#include <algorithm>

#include "streamcore/webaudio/platform/audio/stereo_panner.h"

namespace blink {

namespace {

constexpr unsigned kMaxFrames = 128;

// The stereo panner's position for `azimuth`: clamped to [-180, 180], then
// sources behind the listener are mirrored to the front, and ±90 degrees
// map to ±1. The two laws are the same equal-power law from there on.
float PanForAzimuth(double azimuth) {
  azimuth = std::clamp(azimuth, -180.0, 180.0);
  if (azimuth < -90) {
    azimuth = -180 - azimuth;
  } else if (azimuth > 90) {
    azimuth = 180 - azimuth;
  }
  return static_cast<float>(azimuth / 90);
}

}  // namespace

void EqualPowerPanner::Pan(double azimuth,
                           double /*elevation*/,
                           const AudioBus* input_bus,
                           AudioBus* output_bus,
                           uint32_t frames_to_process,
                           AudioBus::ChannelInterpretation) {
  StereoPanner(0).PanToTargetValue(input_bus, output_bus, PanForAzimuth(azimuth), frames_to_process);
}

void EqualPowerPanner::PanWithSampleAccurateValues(double* azimuth,
                                                   double* /*elevation*/,
                                                   const AudioBus* input_bus,
                                                   AudioBus* output_bus,
                                                   uint32_t frames_to_process,
                                                   AudioBus::ChannelInterpretation) {
  float pan[kMaxFrames];
  const uint32_t frames = std::min(frames_to_process, kMaxFrames);
  for (uint32_t k = 0; k < frames; ++k) {
    pan[k] = PanForAzimuth(azimuth[k]);
  }
  StereoPanner(0).PanWithSampleAccurateValues(input_bus, output_bus, pan, frames);
}

}  // namespace blink
