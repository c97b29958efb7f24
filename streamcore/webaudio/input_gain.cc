// Copyright Orvo Studio authors.
#include "streamcore/webaudio/input_gain.h"

#include "streamcore/webaudio/platform/audio/vector_math.h"

namespace blink {

bool ApplyInputGain(AudioParamHandler& gain, AudioBus& bus, uint32_t frames, float* scratch) {
  const bool sample_accurate = gain.HasSampleAccurateValues();
  if (sample_accurate && gain.GetAutomationRate() == AutomationRate::kAudio) {
    gain.CalculateSampleAccurateValues(scratch, frames);
    for (unsigned c = 0; c < bus.NumberOfChannels(); ++c) {
      float* samples = bus.Channel(c)->MutableData();
      vector_math::Vmul(samples, 1, scratch, 1, samples, 1, frames);
    }
    return false;
  }
  const float value = sample_accurate ? gain.FinalValue() : gain.Value();
  if (value == 0) {
    bus.Zero();
  } else if (value != 1) {
    for (unsigned c = 0; c < bus.NumberOfChannels(); ++c) {
      float* samples = bus.Channel(c)->MutableData();
      vector_math::Vsmul(samples, 1, value, samples, 1, frames);
    }
  }
  return true;
}

}  // namespace blink
