// Copyright Orvo Studio authors.
#include "TaskRunnerEventDispatcher.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/private/qcoreapplication_p.h>
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qthread_p.h>

#include "SocketNotificationManager.h"
#include "base/check.h"
#include "base/debug/stack_trace.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/run_loop.h"
#include "base/strings/stringprintf.h"
#include "base/task/current_thread.h"
#include "base/trace_event/trace_event.h"
#include "base/values.h"
#include "oqk/qt/weak_qptr.h"

namespace Orvo {

namespace {

// Qt's milliseconds to the kit's time, saturating instead of overflowing.
base::TimeDelta IntervalFromMilliseconds(qint64 milliseconds)
{
    constexpr qint64 kMaxMilliseconds = std::numeric_limits<int64_t>::max() / 1000;
    if (milliseconds >= kMaxMilliseconds)
        return base::TimeDelta::Max();
    if (milliseconds <= -kMaxMilliseconds)
        return base::TimeDelta::Min();
    return base::Microseconds(milliseconds * 1000);
}

int WholeMilliseconds(base::TimeDelta interval)
{
    const int64_t milliseconds = interval.InMilliseconds();
    return static_cast<int>(std::clamp<int64_t>(
        milliseconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const char* ClassNameOf(const QObject* object)
{
    if (!object || !object->metaObject() || !object->metaObject()->className())
        return "QObject";
    return object->metaObject()->className();
}

} // namespace

void TaskRunnerEventDispatcher::CustomTimerInfo::startTimer()
{
    timer.Start(FROM_HERE, interval,
        base::BindRepeating(&TaskRunnerEventDispatcher::onTimerFired, object, id, interval));
}

TaskRunnerEventDispatcher::TaskRunnerEventDispatcher(QObject* parent)
    : QAbstractEventDispatcher(parent)
    , m_taskRunner(base::SequencedTaskRunner::GetCurrentDefault())
    // A QObject holds a reference to its thread's data: that of the thread
    // this dispatcher serves.
    , m_threadData(QObjectPrivate::get(this)->threadData.loadRelaxed())
    , m_notificationManager(SocketNotificationManager::Create(this))
{
    m_weakThis = m_weakFactory.GetWeakPtr();
}

TaskRunnerEventDispatcher::~TaskRunnerEventDispatcher()
{
    // Qt 6.4 keeps no animation data per thread that a dispatcher would have
    // to clear here; the timers, the notification manager and the task
    // runner go with the members.
    m_timers.clear();
    m_notificationManager.reset();
}

// static
void TaskRunnerEventDispatcher::AttachToCurrentThread()
{
    CHECK(!QThread::currentThread()->eventDispatcher())
        << "the thread has a Qt event dispatcher already";
    auto* dispatcher = new TaskRunnerEventDispatcher();
    QThread::currentThread()->setEventDispatcher(dispatcher);
    dispatcher->startingUp();
}

// static
void TaskRunnerEventDispatcher::DetachFromCurrentThread()
{
    TaskRunnerEventDispatcher* dispatcher = GetForCurrentThread();
    if (!dispatcher)
        return;
    dispatcher->closingDown();
    // Qt has no call that takes a thread's dispatcher back; its per-thread
    // data holds the pointer.
    dispatcher->m_threadData->eventDispatcher.storeRelease(nullptr);
    delete dispatcher;
}

// static
TaskRunnerEventDispatcher* TaskRunnerEventDispatcher::GetForCurrentThread()
{
    return qobject_cast<TaskRunnerEventDispatcher*>(QThread::currentThread()->eventDispatcher());
}

bool TaskRunnerEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    TRACE_EVENT0("event", "TaskRunnerEventDispatcher::processEvents");
    // Inside a task (a nested Qt loop) a default run loop would run no tasks
    // at all, and a non-nestable delivery would never reach it: such a call
    // waits in a run loop that lets tasks run, and deliveries posted from the
    // moment it began are nestable. Counted before the first delivery, so a
    // wake-up racing with it is either delivered now or posted nestable.
    const bool nested = base::RunLoop::IsRunningOnCurrentThread();
    struct NestedWait
    {
        std::atomic<int>* count;
        ~NestedWait()
        {
            if (count)
                --*count;
        }
    } nestedWait { nested ? &m_nestedWaits : nullptr };
    if (nested)
        ++m_nestedWaits;

    emit awake();
    if (sendPostedEvents())
        return true;

    if (!(flags & QEventLoop::EventLoopExec) && !flags.testFlag(QEventLoop::WaitForMoreEvents))
        return false;
    // The flag belongs to the innermost wait; an outer one gets its own back.
    const bool outerQuitWhenPosted
        = std::exchange(m_quitWhenPosted, !(flags & QEventLoop::EventLoopExec));

    emit aboutToBlock();
    base::RunLoop runLoop(
        nested ? base::RunLoop::Type::kNestableTasksAllowed : base::RunLoop::Type::kDefault);
    base::RunLoop* outerRunLoop = std::exchange(m_runLoop, &runLoop);
    const bool observeTasks = !m_observingTasks && base::CurrentThread::IsSet();
    if (observeTasks) {
        base::CurrentThread::Get().AddTaskObserver(this);
        m_observingTasks = true;
    }
    watchForIdle();
    runLoop.Run(FROM_HERE);
    if (observeTasks) {
        base::CurrentThread::Get().RemoveTaskObserver(this);
        m_observingTasks = false;
    }
    m_runLoop = outerRunLoop;
    m_quitWhenPosted = outerQuitWhenPosted;
    emit awake();
    return false;
}

bool TaskRunnerEventDispatcher::sendPostedEvents()
{
    TRACE_EVENT0("event", "sendPostedEvents");
    const bool hadPendingWakeUp = m_wakeUpPending.exchange(false);
    QCoreApplicationPrivate::sendPostedEvents(nullptr, 0, m_threadData);
    if (m_runLoop && m_quitWhenPosted)
        m_runLoop->Quit();
    return hadPendingWakeUp;
}

void TaskRunnerEventDispatcher::wakeUp() { scheduleDelivery(); }

void TaskRunnerEventDispatcher::scheduleDelivery()
{
    const bool hadPendingWakeUp = m_wakeUpPending.exchange(true);
    TRACE_EVENT1(
        "event", "TaskRunnerEventDispatcher::wakeUp", "hadPendingWakeUp", hadPendingWakeUp);
    if (hadPendingWakeUp)
        return;
    auto delivery = base::BindOnce(&TaskRunnerEventDispatcher::deliverPostedEvents, m_weakThis);
    if (m_nestedWaits.load() > 0)
        m_taskRunner->PostTask(FROM_HERE, std::move(delivery));
    else
        m_taskRunner->PostNonNestableTask(FROM_HERE, std::move(delivery));
}

void TaskRunnerEventDispatcher::deliverPostedEvents() { sendPostedEvents(); }

void TaskRunnerEventDispatcher::watchForIdle()
{
    if (m_idleWatchRegistered || !base::CurrentThread::IsSet())
        return;
    m_idleWatchRegistered = true;
    base::CurrentThread::Get().RegisterOnNextIdleCallback(
        base::BindOnce(&TaskRunnerEventDispatcher::onIdle, m_weakThis));
}

void TaskRunnerEventDispatcher::onIdle()
{
    m_idleWatchRegistered = false;
    if (!m_runLoop || m_runLoop->AnyQuitCalled())
        return;
    beforeWait();
}

void TaskRunnerEventDispatcher::WillProcessTask(const base::PendingTask&, bool) { }

void TaskRunnerEventDispatcher::DidProcessTask(const base::PendingTask&)
{
    if (m_runLoop)
        watchForIdle();
}

void TaskRunnerEventDispatcher::beforeWait() { emit aboutToBlock(); }

void TaskRunnerEventDispatcher::interrupt()
{
    if (m_runLoop)
        m_runLoop->Quit();
}

void TaskRunnerEventDispatcher::startingUp()
{
    m_closed.store(false);
    if (!m_weakFactory.HasWeakPtrs())
        m_weakThis = m_weakFactory.GetWeakPtr();
}

void TaskRunnerEventDispatcher::closingDown()
{
    m_closed.store(true);
    m_notificationManager.reset();
    for (auto& [id, info] : m_timers)
        info->timer.Stop();
    m_weakFactory.InvalidateWeakPtrs();
}

void TaskRunnerEventDispatcher::registerSocketNotifier(QSocketNotifier* notifier)
{
    CHECK(m_notificationManager) << "socket notifier registered after the dispatcher closed down";
    m_notificationManager->registerSocketNotifier(notifier);
}

void TaskRunnerEventDispatcher::unregisterSocketNotifier(QSocketNotifier* notifier)
{
    if (m_notificationManager)
        m_notificationManager->unregisterSocketNotifier(notifier);
}

void TaskRunnerEventDispatcher::registerTimer(
    int timerId, qint64 interval, Qt::TimerType timerType, QObject* object)
{
    if (m_closed.load()) {
        VLOG(1) << "Attempted to register a timer after event dispatcher was shutdown: \n"
                << base::debug::StackTrace().ToString();
        return;
    }
    std::unique_ptr<CustomTimerInfo>& entry = m_timers[timerId];
    if (!entry)
        entry = std::make_unique<CustomTimerInfo>();
    entry->id = timerId;
    entry->type = timerType;
    entry->interval = IntervalFromMilliseconds(interval);
    if (entry->receiver != object) {
        entry->object = object;
        entry->receiver = object;
    }
    entry->startTimer();
}

// static
void TaskRunnerEventDispatcher::onTimerFired(
    QPointer<QObject> object, int timerId, base::TimeDelta interval)
{
    if (!object || !oqk::internal::IsValid(object.data()))
        return;
    TRACE_EVENT1("event", "TaskRunnerEventDispatcher::timerFired", "info", [&] {
        base::Value::Dict info;
        info.Set("timerId", timerId);
        info.Set("receiverName",
            base::StringPrintf(
                "%s#%s", ClassNameOf(object.data()), object->objectName().toStdString().c_str()));
        info.Set("interval", static_cast<int>(interval.InMilliseconds()));
        return info;
    }());
    QTimerEvent event(timerId);
    QCoreApplication::sendEvent(object.data(), &event);
}

bool TaskRunnerEventDispatcher::unregisterTimer(int timerId) { return m_timers.erase(timerId) > 0; }

bool TaskRunnerEventDispatcher::unregisterTimers(QObject* object)
{
    std::vector<int> ids;
    for (const auto& [id, info] : m_timers) {
        if (info->receiver == object)
            ids.push_back(id);
    }
    VLOG(2) << base::StringPrintf(
        "Removing %zu timers registered to object of type: %s, %zu timers remain", ids.size(),
        ClassNameOf(object), m_timers.size() - ids.size());
    for (int id : ids)
        m_timers.erase(id);
    return !ids.empty();
}

QList<QAbstractEventDispatcher::TimerInfo> TaskRunnerEventDispatcher::registeredTimers(
    QObject* object) const
{
    QList<TimerInfo> timers;
    for (const auto& [id, info] : m_timers) {
        const bool objectGone = info->object.isNull();
        if ((objectGone && !object) || (!objectGone && info->receiver == object))
            timers.append(TimerInfo(id, WholeMilliseconds(info->interval), info->type));
    }
    return timers;
}

int TaskRunnerEventDispatcher::remainingTime(int timerId)
{
    // The full interval, not the time left: what the callers need is the
    // timer's period, and asking the kit's timer for its deadline would make
    // the answer depend on when it is asked.
    auto it = m_timers.find(timerId);
    return it == m_timers.end() ? 0 : WholeMilliseconds(it->second->interval);
}

} // namespace Orvo
