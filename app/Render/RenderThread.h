// Copyright Orvo Studio authors.
#pragma once

// The process-wide render thread that hosts the offscreen renderer of the
// program output.
//
// No thread is started yet, so task_runner() is null and the offscreen
// renderer is created without one.
//
// Threading: GetInstance() and task_runner() from the main thread.
// Ownership: a process-wide instance that is never deleted.

#include "base/memory/scoped_refptr.h"
#include "base/no_destructor.h"
#include "base/task/single_thread_task_runner.h"

namespace Orvo {

class RenderThread
{
public:
    static RenderThread* GetInstance();

    RenderThread(const RenderThread&) = delete;
    RenderThread& operator=(const RenderThread&) = delete;

    // The thread's task runner; null while the thread does not run.
    scoped_refptr<base::SingleThreadTaskRunner> task_runner() const { return m_taskRunner; }

private:
    friend class base::NoDestructor<RenderThread>;

    RenderThread();
    ~RenderThread();

    scoped_refptr<base::SingleThreadTaskRunner> m_taskRunner;
};

} // namespace Orvo
