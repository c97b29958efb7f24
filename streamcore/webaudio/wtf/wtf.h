// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_WTF_WTF_H_
#define STREAMCORE_WEBAUDIO_WTF_WTF_H_

// Threading support of the audio engine.
//
// The once-per-process initialisation and the main-thread query; no
// threading helpers of the engine yet.

namespace WTF {

// Marks the calling thread as the audio engine's main thread. Once per
// process: a second call stops the process.
void Initialize();

// Whether the calling thread is the one that ran Initialize().
bool IsMainThread();

}  // namespace WTF

#endif  // STREAMCORE_WEBAUDIO_WTF_WTF_H_
