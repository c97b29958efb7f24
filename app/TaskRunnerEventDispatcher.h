// Copyright Orvo Studio authors.
#pragma once

// Qt's event dispatcher for a thread that runs a sequenced task runner of the
// platform kit: Qt's posted events are delivered by a task posted to the
// runner, Qt timers are repeating timers of the runner, socket notifiers are
// file-descriptor watches of the kit, and whenever Qt would block the
// dispatcher runs a base::RunLoop instead. Tasks and Qt events thus
// interleave on one thread, and nothing waits in two places.
//
// Guarantees: however many events are posted between two deliveries, at most
// one delivery task is outstanding. The dispatcher never polls; it waits
// only inside the kit's run loop. After closingDown() no timer fires, no
// socket notifier is served, a delivery already queued does nothing and new
// timers are refused.
// Nested Qt loops (QEventLoop::exec inside a task) run a run loop that lets
// tasks run, and deliveries posted while such a loop waits are nestable, so
// that Qt events keep arriving inside it.
//
// Threading: constructed on the thread it serves, while that thread has a
// current default SequencedTaskRunner; used there. wakeUp() may be called
// from any thread.
// Ownership: owns its socket notification manager and its timers; keeps a
// reference to the thread's task runner. The main thread's dispatcher is owned
// by the QCoreApplication; a worker thread's by whoever attached it (see
// AttachToCurrentThread()).
//
//   // In a worker thread's start hook, on a thread with a task runner:
//   Orvo::TaskRunnerEventDispatcher::AttachToCurrentThread();
//   // ... and in its clean-up hook:
//   Orvo::TaskRunnerEventDispatcher::DetachFromCurrentThread();

#include <atomic>
#include <map>
#include <memory>
#include <optional>

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QPointer>

#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/task_observer.h"
#include "base/time/time.h"
#include "base/timer/timer.h"

class QThreadData;

namespace base {
class RunLoop;
}

namespace Orvo {

class SocketNotificationManager;

class TaskRunnerEventDispatcher : public QAbstractEventDispatcher, private base::TaskObserver
{
    Q_OBJECT

public:
    // One registered Qt timer: a repeating timer of the task runner that
    // sends QTimerEvents to `object` while the object is valid.
    class CustomTimerInfo
    {
    public:
        CustomTimerInfo() = default;
        CustomTimerInfo(const CustomTimerInfo&) = delete;
        CustomTimerInfo& operator=(const CustomTimerInfo&) = delete;

        // (Re)starts the repeating timer with `interval`.
        void startTimer();

        int id = 0;
        base::TimeDelta interval;
        Qt::TimerType type = Qt::CoarseTimer;
        QPointer<QObject> object;
        // The receiver as it was registered, to find its timers while Qt
        // destroys it (when the guarded pointer may already read null).
        QObject* receiver = nullptr;
        base::RepeatingTimer timer;
    };

    explicit TaskRunnerEventDispatcher(QObject* parent = nullptr);
    ~TaskRunnerEventDispatcher() override;

    // Makes a plain dispatcher the event dispatcher of the calling thread's
    // QThread and starts it up. The thread must run a sequenced task runner
    // and have no Qt event dispatcher yet. The caller of
    // DetachFromCurrentThread() deletes the dispatcher it returns.
    static void AttachToCurrentThread();
    // Closes the calling thread's dispatcher down, clears the thread's
    // pointer to it and deletes it. Nothing when the thread has none of ours.
    static void DetachFromCurrentThread();
    // The calling thread's dispatcher when it is one of ours, else null.
    static TaskRunnerEventDispatcher* GetForCurrentThread();

    // QAbstractEventDispatcher:
    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;
    void registerSocketNotifier(QSocketNotifier* notifier) override;
    void unregisterSocketNotifier(QSocketNotifier* notifier) override;
    void registerTimer(
        int timerId, qint64 interval, Qt::TimerType timerType, QObject* object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject* object) override;
    QList<TimerInfo> registeredTimers(QObject* object) const override;
    int remainingTime(int timerId) override;
    void wakeUp() override;
    void interrupt() override;
    void startingUp() override;
    void closingDown() override;

    // Delivers every event posted to this thread; returns whether a wake-up
    // was pending.
    virtual bool sendPostedEvents();

protected:
    const scoped_refptr<base::SequencedTaskRunner>& taskRunner() const { return m_taskRunner; }

    // Posts the delivery task unless one is outstanding.
    void scheduleDelivery();
    // While a blocking processEvents() waits: the thread has run what was
    // ready and is about to sleep. Emits aboutToBlock().
    virtual void beforeWait();

private:
    void deliverPostedEvents();
    // While a blocking processEvents() waits, beforeWait() runs each time
    // the thread is about to sleep, not only when the wait begins: what tasks
    // asked of the window system (mapping, painting) must leave before the
    // thread sleeps. Asking for the idle moment wakes the thread once, so it
    // is asked for once per busy period: when the wait begins and after
    // tasks ran.
    void watchForIdle();
    void onIdle();

    // base::TaskObserver, while a blocking processEvents() waits:
    void WillProcessTask(
        const base::PendingTask& pendingTask, bool wasBlockedOrLowPriority) override;
    void DidProcessTask(const base::PendingTask& pendingTask) override;
    static void onTimerFired(QPointer<QObject> object, int timerId, base::TimeDelta interval);

    const scoped_refptr<base::SequencedTaskRunner> m_taskRunner;
    QThreadData* const m_threadData;
    std::unique_ptr<SocketNotificationManager> m_notificationManager;
    bool m_quitWhenPosted = false;
    std::atomic<bool> m_closed { false };
    std::atomic<bool> m_wakeUpPending { false };
    // How many Qt loops block inside a task right now; while any does,
    // deliveries are posted as nestable tasks so that they reach it.
    std::atomic<int> m_nestedWaits { 0 };
    std::map<int, std::unique_ptr<CustomTimerInfo>> m_timers;
    // The run loop of the innermost blocking processEvents(); each blocking
    // call owns its own on its stack.
    base::RunLoop* m_runLoop = nullptr;
    bool m_idleWatchRegistered = false;
    bool m_observingTasks = false;
    // Made on this thread, copied by wakeUp() on any thread.
    base::WeakPtr<TaskRunnerEventDispatcher> m_weakThis;
    base::WeakPtrFactory<TaskRunnerEventDispatcher> m_weakFactory { this };
};

} // namespace Orvo
