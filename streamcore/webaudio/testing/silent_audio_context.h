// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_TESTING_SILENT_AUDIO_CONTEXT_H_
#define STREAMCORE_WEBAUDIO_TESTING_SILENT_AUDIO_CONTEXT_H_

// A 48 kHz context on the silent sink: once initialised, its render clock
// runs on its own thread as in the application, with no output device.
// Needs a task environment on the calling thread.

#include <memory>

#include "streamcore/webaudio/audio_context.h"

namespace blink::testing {

std::unique_ptr<AudioContext> CreateSilentAudioContext();

}  // namespace blink::testing

#endif  // STREAMCORE_WEBAUDIO_TESTING_SILENT_AUDIO_CONTEXT_H_
