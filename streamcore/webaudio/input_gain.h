// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_INPUT_GAIN_H_
#define STREAMCORE_WEBAUDIO_INPUT_GAIN_H_

// The gain stage of the captured-audio nodes: sample by sample while an
// audio-rate gain is automated or driven, else one value for the quantum.
// Every value scales, negative ones included, so a constant gain and an
// automated one of the same value give the same block. Render thread.

#include <cstdint>

#include "streamcore/webaudio/audio_param_handler.h"
#include "streamcore/webaudio/platform/audio/audio_bus.h"

namespace blink {

// Returns true when one value served the whole quantum. `scratch` holds
// `frames` floats.
bool ApplyInputGain(AudioParamHandler& gain, AudioBus& bus, uint32_t frames, float* scratch);

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_INPUT_GAIN_H_
