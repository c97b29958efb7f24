// Copyright Orvo Studio authors.
#include "Render/RenderThread.h"

#include <memory>

#include "Render/RenderThreadDelegate.h"
#include "TaskRunnerEventDispatcher.h"
#include "base/check.h"

namespace Orvo {

// static
RenderThread* RenderThread::GetInstance()
{
    // Kept for the life of the process: nothing stops it during shutdown.
    static RenderThread* const instance = [] {
        auto* thread = new RenderThread;
        CHECK(thread->startWithDelegate()) << "The render thread could not start";
        return thread;
    }();
    return instance;
}

RenderThread::RenderThread()
    : base::Thread("OSRRenderThread")
{
}

RenderThread::~RenderThread()
{
    // Init/CleanUp are ours: stop while they still exist.
    Stop();
}

bool RenderThread::startWithDelegate()
{
    base::Thread::Options options;
    options.delegate = std::make_unique<RenderThreadDelegate>();
    // One step below real-time audio: frames are due on every interval.
    options.thread_type = base::ThreadType::kDisplayCritical;
    return StartWithOptions(std::move(options));
}

void RenderThread::Init() { TaskRunnerEventDispatcher::AttachToCurrentThread(); }

void RenderThread::CleanUp() { TaskRunnerEventDispatcher::DetachFromCurrentThread(); }

} // namespace Orvo
