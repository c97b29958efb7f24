// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_WTF_WTF_H_
#define STREAMCORE_WEBAUDIO_WTF_WTF_H_

// Threading support of the audio engine: which thread is the engine's main
// thread, the calling thread's id, and stack estimates.
// Threading: Initialize() once, on the main thread, before other threads
// exist; the queries read thread-local state and are safe anywhere.

#include <cstddef>

#include "base/threading/platform_thread.h"

namespace WTF {

// Marks the calling thread as the audio engine's main thread. Once per
// process: a second call stops the process.
void Initialize();

// Whether the calling thread is the one that ran Initialize().
bool IsMainThread();

// The calling thread's id, cached per thread after the first call.
base::PlatformThreadId CurrentThread();

// A safe lower bound of the calling thread's stack size: 8 MiB on the main
// thread, the system's figure elsewhere.
size_t GetUnderestimatedStackSize();
// The top of the calling thread's stack.
void* GetStackStart();
// An address inside the caller's current stack frame.
void* GetCurrentStackPosition();

}  // namespace WTF

#endif  // STREAMCORE_WEBAUDIO_WTF_WTF_H_
