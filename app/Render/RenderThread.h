// Copyright Orvo Studio authors.
#pragma once

// The process-wide thread "OSRRenderThread" on which the offscreen renderer
// of the program output synchronises, renders and publishes its frames. It
// runs two task queues (default and best effort, see RenderThreadDelegate)
// and attaches the application's task-runner Qt event dispatcher, so that
// Qt objects moved onto it get their events and timers.
//
// Threading: GetInstance() from the main thread (thread-safe first use);
// task_runner() from any thread.
// Ownership: a process-wide instance that is never deleted; a destroyed
// instance (tests) stops and joins its thread first.

#include "base/threading/thread.h"

namespace Orvo {

class RenderThread : public base::Thread
{
public:
    // The first call creates and starts the thread.
    static RenderThread* GetInstance();

    RenderThread();
    ~RenderThread() override;

    RenderThread(const RenderThread&) = delete;
    RenderThread& operator=(const RenderThread&) = delete;

    // Starts the thread with its delegate; false when the OS refuses.
    bool startWithDelegate();

protected:
    void Init() override;
    void CleanUp() override;
};

} // namespace Orvo
