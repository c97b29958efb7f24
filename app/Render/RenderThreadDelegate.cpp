// Copyright Orvo Studio authors.
#include "Render/RenderThreadDelegate.h"

#include "base/message_loop/message_pump.h"
#include "base/no_destructor.h"
#include "base/synchronization/lock.h"

namespace Orvo {
namespace {

using base::sequence_manager::TaskQueue;

struct RenderRunners
{
    base::Lock lock;
    scoped_refptr<base::TaskRunner> defaultRunner;
    scoped_refptr<base::TaskRunner> bestEffortRunner;
};

RenderRunners& Runners()
{
    static base::NoDestructor<RenderRunners> runners;
    return *runners;
}

} // namespace

scoped_refptr<base::TaskRunner> GetRenderTaskRunner()
{
    base::AutoLock hold(Runners().lock);
    return Runners().defaultRunner;
}

scoped_refptr<base::TaskRunner> GetBestEffortRenderTaskRunner()
{
    base::AutoLock hold(Runners().lock);
    return Runners().bestEffortRunner;
}

RenderThreadDelegate::RenderThreadDelegate()
    : m_sequenceManager(base::sequence_manager::CreateUnboundSequenceManager(
        base::sequence_manager::SequenceManager::Settings::Builder()
            .SetMessagePumpType(base::MessagePumpType::DEFAULT)
            .Build()))
{
    m_defaultQueue = m_sequenceManager->CreateTaskQueue(TaskQueue::Spec("OSRRenderDefault"));
    m_bestEffortQueue = m_sequenceManager->CreateTaskQueue(TaskQueue::Spec("OSRRenderBestEffort"));
    // Frame work outranks everything else the thread runs; best-effort work
    // (clean-ups, statistics) takes the least urgent level there is.
    m_defaultQueue->SetQueuePriority(TaskQueue::kHighestPriority);
    m_bestEffortQueue->SetQueuePriority(TaskQueue::kBestEffortPriority);
    m_defaultTaskRunner = m_defaultQueue->task_runner();
    {
        base::AutoLock hold(Runners().lock);
        Runners().bestEffortRunner = m_bestEffortQueue->task_runner();
        Runners().defaultRunner = m_defaultTaskRunner;
    }
    // The manager takes its default runner once bound (BindToCurrentThread).
}

RenderThreadDelegate::~RenderThreadDelegate()
{
    {
        base::AutoLock hold(Runners().lock);
        Runners().defaultRunner = nullptr;
        Runners().bestEffortRunner = nullptr;
    }
    m_defaultTaskRunner = nullptr;
    m_bestEffortQueue.reset();
    m_defaultQueue.reset();
    m_sequenceManager.reset();
}

scoped_refptr<base::SingleThreadTaskRunner> RenderThreadDelegate::GetDefaultTaskRunner()
{
    return m_defaultTaskRunner;
}

void RenderThreadDelegate::BindToCurrentThread()
{
    m_sequenceManager->BindToMessagePump(base::MessagePump::Create(base::MessagePumpType::DEFAULT));
    m_sequenceManager->SetDefaultTaskRunner(m_defaultTaskRunner);
}

} // namespace Orvo
