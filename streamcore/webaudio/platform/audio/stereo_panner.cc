// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/stereo_panner.h"

#include <algorithm>
#include <cmath>

#include "streamcore/webaudio/platform/audio/audio_bus.h"

namespace blink {
namespace {

constexpr double kPiOverTwo = 1.5707963267948966;

struct Channels {
  const float* in_left = nullptr;
  const float* in_right = nullptr;
  float* out_left = nullptr;
  float* out_right = nullptr;
  bool mono = false;
};

// Null pointers when a channel is missing: nothing is written then.
bool TakeChannels(const AudioBus* input_bus, AudioBus* output_bus, Channels& channels) {
  if (!input_bus || !output_bus || input_bus->NumberOfChannels() == 0) {
    return false;
  }
  channels.mono = input_bus->NumberOfChannels() == 1;
  channels.in_left = input_bus->Channel(0)->Data();
  channels.in_right = input_bus->Channel(channels.mono ? 0 : 1)->Data();
  AudioChannel* left = output_bus->ChannelByType(AudioBus::kChannelLeft);
  AudioChannel* right = output_bus->ChannelByType(AudioBus::kChannelRight);
  if (!left || !right) {
    return false;
  }
  channels.out_left = left->MutableData();
  channels.out_right = right->MutableData();
  return channels.in_left && channels.in_right && channels.out_left && channels.out_right;
}

struct Gains {
  double left;
  double right;
};

Gains GainsFor(bool mono, float pan) {
  double angle;
  if (mono) {
    angle = (pan * 0.5 + 0.5) * kPiOverTwo;
  } else {
    angle = (pan <= 0 ? pan + 1.0 : static_cast<double>(pan)) * kPiOverTwo;
  }
  return {std::cos(angle), std::sin(angle)};
}

// One frame of the law; reads every input before writing, so the output may
// alias the input.
inline void PanFrame(const Channels& c, size_t i, float pan, const Gains& g) {
  const float in_left = c.in_left[i];
  const float in_right = c.in_right[i];
  if (c.mono) {
    c.out_left[i] = static_cast<float>(in_left * g.left);
    c.out_right[i] = static_cast<float>(in_left * g.right);
  } else if (pan <= 0) {
    c.out_left[i] = static_cast<float>(in_left + in_right * g.left);
    c.out_right[i] = static_cast<float>(in_right * g.right);
  } else {
    c.out_left[i] = static_cast<float>(in_left * g.left);
    c.out_right[i] = static_cast<float>(in_right + in_left * g.right);
  }
}

}  // namespace

StereoPanner::StereoPanner(float) {}

void StereoPanner::PanToTargetValue(const AudioBus* input_bus, AudioBus* output_bus, float pan_value,
                                    uint32_t frames_to_process) const {
  Channels channels;
  if (!TakeChannels(input_bus, output_bus, channels)) {
    return;
  }
  const float pan = std::clamp(pan_value, -1.0f, 1.0f);
  const Gains gains = GainsFor(channels.mono, pan);
  for (uint32_t i = 0; i < frames_to_process; ++i) {
    PanFrame(channels, i, pan, gains);
  }
}

void StereoPanner::PanWithSampleAccurateValues(const AudioBus* input_bus, AudioBus* output_bus,
                                               const float* pan_values, uint32_t frames_to_process) const {
  Channels channels;
  if (!TakeChannels(input_bus, output_bus, channels)) {
    return;
  }
  for (uint32_t i = 0; i < frames_to_process; ++i) {
    const float pan = std::clamp(pan_values[i], -1.0f, 1.0f);
    PanFrame(channels, i, pan, GainsFor(channels.mono, pan));
  }
}

}  // namespace blink
