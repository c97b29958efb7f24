// Copyright Orvo Studio authors.
#pragma once

// The task scheduling of the render thread: a sequence manager of its own
// with a default queue and a best-effort queue, whose tasks run only when no
// default task is ready. Publishes both queues' runners process-wide
// (GetRenderTaskRunner(), GetBestEffortRenderTaskRunner()) while it exists.
//
// Threading: made on the thread that starts the render thread, bound to the
// render thread by BindToCurrentThread(), destroyed there when the thread
// ends. Ownership: owned by the render thread's base::Thread.

#include <memory>

#include "base/memory/scoped_refptr.h"
#include "base/task/sequence_manager/sequence_manager.h"
#include "base/task/sequence_manager/task_queue.h"
#include "base/task/single_thread_task_runner.h"
#include "base/task/task_runner.h"
#include "base/threading/thread.h"

namespace Orvo {

// The render thread's default queue's runner; null while no render thread
// delegate exists.
scoped_refptr<base::TaskRunner> GetRenderTaskRunner();
// The best-effort queue's runner; null while no render thread delegate exists.
scoped_refptr<base::TaskRunner> GetBestEffortRenderTaskRunner();

class RenderThreadDelegate final : public base::Thread::Delegate
{
public:
    RenderThreadDelegate();
    ~RenderThreadDelegate() override;

    RenderThreadDelegate(const RenderThreadDelegate&) = delete;
    RenderThreadDelegate& operator=(const RenderThreadDelegate&) = delete;

    scoped_refptr<base::SingleThreadTaskRunner> GetDefaultTaskRunner() override;
    void BindToCurrentThread() override;

private:
    std::unique_ptr<base::sequence_manager::SequenceManager> m_sequenceManager;
    base::sequence_manager::TaskQueue::Handle m_defaultQueue;
    base::sequence_manager::TaskQueue::Handle m_bestEffortQueue;
    scoped_refptr<base::SingleThreadTaskRunner> m_defaultTaskRunner;
};

} // namespace Orvo
