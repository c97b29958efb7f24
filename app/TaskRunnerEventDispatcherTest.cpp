// Copyright Orvo Studio authors.
#include "TaskRunnerEventDispatcher.h"

#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <utility>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/pending_task.h"
#include "base/run_loop.h"
#include "base/synchronization/waitable_event.h"
#include "base/task/current_thread.h"
#include "base/test/task_environment.h"
#include "base/threading/thread.h"

namespace Orvo {
namespace {

// Counts what reaches it: user events and timer events by id.
class Receiver : public QObject
{
public:
    static constexpr QEvent::Type kUserEvent = QEvent::User;

    bool event(QEvent* event) override
    {
        if (event->type() == kUserEvent) {
            ++userEvents;
            if (onUserEvent)
                onUserEvent();
            return true;
        }
        return QObject::event(event);
    }

    void timerEvent(QTimerEvent* event) override
    {
        timerEvents.push_back(event->timerId());
        if (onTimerEvent)
            onTimerEvent(event->timerId());
    }

    int userEvents = 0;
    std::vector<int> timerEvents;
    std::function<void()> onUserEvent;
    std::function<void(int)> onTimerEvent;
};

class CountingTaskObserver : public base::TaskObserver
{
public:
    void WillProcessTask(const base::PendingTask&, bool) override { ++tasks; }
    void DidProcessTask(const base::PendingTask&) override { }

    int tasks = 0;
};

void PostUserEvent(QObject* receiver)
{
    QCoreApplication::postEvent(receiver, new QEvent(Receiver::kUserEvent));
}

// A QCoreApplication whose main-thread dispatcher is ours, on a main thread
// that runs the kit's sequence manager (with mock time, so timers are
// exact).
class TaskRunnerEventDispatcherTest : public testing::Test
{
protected:
    TaskRunnerEventDispatcherTest()
    {
        QCoreApplication::setEventDispatcher(new TaskRunnerEventDispatcher());
        m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }

    ~TaskRunnerEventDispatcherTest() override { m_app.reset(); }

    TaskRunnerEventDispatcher* dispatcher()
    {
        return static_cast<TaskRunnerEventDispatcher*>(QCoreApplication::eventDispatcher());
    }

    base::test::TaskEnvironment m_taskEnvironment {
        base::test::TaskEnvironment::TimeSource::MOCK_TIME,
        base::test::TaskEnvironment::ThreadingMode::MAIN_THREAD_ONLY
    };
    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    std::unique_ptr<QCoreApplication> m_app;
};

TEST_F(TaskRunnerEventDispatcherTest, AThousandEventsFromAnotherThreadCostOneDeliveryTask)
{
    Receiver receiver;
    base::Thread poster("poster");
    ASSERT_TRUE(poster.Start());
    poster.task_runner()->PostTask(FROM_HERE,
        base::BindOnce(
            [](QObject* receiver) {
                for (int i = 0; i < 1000; ++i)
                    PostUserEvent(receiver);
            },
            &receiver));
    poster.FlushForTesting();

    CountingTaskObserver observer;
    base::CurrentThread::Get().AddTaskObserver(&observer);
    m_taskEnvironment.RunUntilIdle();
    base::CurrentThread::Get().RemoveTaskObserver(&observer);

    EXPECT_EQ(observer.tasks, 1);
    EXPECT_EQ(receiver.userEvents, 1000);
}

TEST_F(TaskRunnerEventDispatcherTest, ProcessEventsWithoutWaitingReturnsAtOnce)
{
    EXPECT_FALSE(dispatcher()->processEvents(QEventLoop::AllEvents));
}

TEST_F(TaskRunnerEventDispatcherTest, ProcessEventsWithAPendingWakeUpDeliversWithoutBlocking)
{
    Receiver receiver;
    PostUserEvent(&receiver);
    EXPECT_TRUE(dispatcher()->processEvents(QEventLoop::WaitForMoreEvents));
    EXPECT_EQ(receiver.userEvents, 1);
}

TEST_F(TaskRunnerEventDispatcherTest, WaitingForMoreEventsReturnsAfterTheNextDelivery)
{
    Receiver receiver;
    base::Thread poster("poster");
    ASSERT_TRUE(poster.Start());
    // The event is posted from the other thread only once the dispatcher
    // blocks, so the wait itself is what delivers it.
    bool posted = false;
    QObject::connect(dispatcher(), &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (!std::exchange(posted, true))
            poster.task_runner()->PostTask(FROM_HERE, base::BindOnce(&PostUserEvent, &receiver));
    });

    EXPECT_FALSE(dispatcher()->processEvents(QEventLoop::WaitForMoreEvents));
    EXPECT_TRUE(posted);
    EXPECT_EQ(receiver.userEvents, 1);
}

// What tasks asked of the window system leaves when the thread is about to
// sleep: aboutToBlock() comes once for each idle period of a running loop,
// not only when the loop begins. (That an idle loop then sleeps instead of
// spinning is measured by the whole-program test.)
TEST_F(TaskRunnerEventDispatcherTest, AboutToBlockComesOnceEachTimeTheLoopGoesIdle)
{
    int blocks = 0;
    QObject::connect(dispatcher(), &QAbstractEventDispatcher::aboutToBlock, [&] { ++blocks; });
    int blocksSeenByFirst = -1;
    int blocksSeenBySecond = -1;
    auto runner = base::SingleThreadTaskRunner::GetCurrentDefault();
    runner->PostDelayedTask(FROM_HERE,
        base::BindOnce(
            [](int* seen, int* blocks) { *seen = *blocks; }, &blocksSeenByFirst, &blocks),
        base::Milliseconds(10));
    runner->PostDelayedTask(FROM_HERE,
        base::BindOnce(
            [](int* seen, int* blocks) {
                *seen = *blocks;
                QCoreApplication::quit();
            },
            &blocksSeenBySecond, &blocks),
        base::Milliseconds(20));

    QCoreApplication::exec();

    EXPECT_GE(blocksSeenByFirst, 1);
    EXPECT_EQ(blocksSeenBySecond, blocksSeenByFirst + 1);
    EXPECT_EQ(blocks, blocksSeenBySecond);
}

TEST_F(TaskRunnerEventDispatcherTest, QuitAndExitEndTheEventLoopWithTheirCode)
{
    struct Case
    {
        std::function<void()> end;
        int code;
    } cases[] = {
        { [] { QCoreApplication::quit(); }, 0 },
        { [] { QCoreApplication::exit(3); }, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        base::SingleThreadTaskRunner::GetCurrentDefault()->PostTask(
            FROM_HERE, base::BindOnce(c.end));
        EXPECT_EQ(QCoreApplication::exec(), c.code);
    }
}

TEST_F(TaskRunnerEventDispatcherTest, TimersFireAtTheirIntervalAndReRegisteringReplacesTheInterval)
{
    Receiver receiver;
    dispatcher()->registerTimer(7, 100, Qt::PreciseTimer, &receiver);
    dispatcher()->registerTimer(7, 300, Qt::CoarseTimer, &receiver);

    const auto timers = dispatcher()->registeredTimers(&receiver);
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers[0].timerId, 7);
    EXPECT_EQ(timers[0].interval, 300);
    EXPECT_EQ(timers[0].timerType, Qt::CoarseTimer);

    m_taskEnvironment.FastForwardBy(base::Milliseconds(900));
    EXPECT_EQ(receiver.timerEvents, (std::vector<int> { 7, 7, 7 }));

    EXPECT_TRUE(dispatcher()->unregisterTimer(7));
    EXPECT_FALSE(dispatcher()->unregisterTimer(7));
    m_taskEnvironment.FastForwardBy(base::Milliseconds(900));
    EXPECT_EQ(receiver.timerEvents.size(), 3u);
}

TEST_F(TaskRunnerEventDispatcherTest, AZeroIntervalTimerRunsEveryTimeTheThreadIsFree)
{
    Receiver receiver;
    const int id = receiver.startTimer(0);
    receiver.onTimerEvent = [&](int timerId) {
        if (receiver.timerEvents.size() == 3)
            receiver.killTimer(timerId);
    };
    m_taskEnvironment.RunUntilIdle();
    EXPECT_EQ(receiver.timerEvents, (std::vector<int> { id, id, id }));
}

TEST_F(TaskRunnerEventDispatcherTest, RemainingTimeIsTheWholeInterval)
{
    Receiver receiver;
    dispatcher()->registerTimer(11, 500, Qt::CoarseTimer, &receiver);
    m_taskEnvironment.FastForwardBy(base::Milliseconds(200));
    EXPECT_EQ(dispatcher()->remainingTime(11), 500);
    m_taskEnvironment.FastForwardBy(base::Milliseconds(400));
    EXPECT_EQ(dispatcher()->remainingTime(11), 500);
    EXPECT_EQ(dispatcher()->remainingTime(12), 0);
    dispatcher()->unregisterTimer(11);
}

TEST_F(TaskRunnerEventDispatcherTest, UnregisteringAnObjectsTimersLeavesTheOthers)
{
    Receiver first;
    Receiver second;
    dispatcher()->registerTimer(1, 100, Qt::CoarseTimer, &first);
    dispatcher()->registerTimer(2, 100, Qt::CoarseTimer, &first);
    dispatcher()->registerTimer(3, 100, Qt::CoarseTimer, &second);

    EXPECT_TRUE(dispatcher()->unregisterTimers(&first));
    EXPECT_FALSE(dispatcher()->unregisterTimers(&first));
    EXPECT_TRUE(dispatcher()->registeredTimers(&first).isEmpty());
    EXPECT_EQ(dispatcher()->registeredTimers(&second).size(), 1);
    dispatcher()->unregisterTimer(3);
}

TEST_F(TaskRunnerEventDispatcherTest, AnObjectGoneOrDeletedLaterGetsNoTimerEvents)
{
    auto* doomed = new Receiver();
    auto* deletedLater = new Receiver();
    int eventsAfterDeleteLater = 0;
    deletedLater->onTimerEvent = [&](int) { ++eventsAfterDeleteLater; };
    dispatcher()->registerTimer(21, 100, Qt::CoarseTimer, doomed);
    dispatcher()->registerTimer(22, 100, Qt::CoarseTimer, deletedLater);
    delete doomed;
    deletedLater->deleteLater();

    m_taskEnvironment.FastForwardBy(base::Milliseconds(50));
    EXPECT_EQ(eventsAfterDeleteLater, 0);
    // The timer of an object that is gone stays until its id is unregistered.
    EXPECT_EQ(dispatcher()->registeredTimers(nullptr).size(), 1);
    dispatcher()->unregisterTimer(21);
}

TEST_F(TaskRunnerEventDispatcherTest, AfterClosingDownNothingIsDeliveredFiredOrRegistered)
{
    Receiver receiver;
    dispatcher()->registerTimer(31, 100, Qt::CoarseTimer, &receiver);
    PostUserEvent(&receiver); // Its delivery task is queued now.

    dispatcher()->closingDown();
    m_taskEnvironment.FastForwardBy(base::Milliseconds(500));
    dispatcher()->registerTimer(32, 100, Qt::CoarseTimer, &receiver);

    EXPECT_EQ(receiver.userEvents, 0);
    EXPECT_TRUE(receiver.timerEvents.empty());
    EXPECT_EQ(dispatcher()->registeredTimers(&receiver).size(), 1);
    dispatcher()->startingUp();
}

TEST_F(TaskRunnerEventDispatcherTest, ASocketNotifierAfterClosingDownStopsTheProcess)
{
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    dispatcher()->closingDown();
    EXPECT_DEATH(QSocketNotifier(fds[0], QSocketNotifier::Read), "closed down");
    close(fds[0]);
    close(fds[1]);
}

TEST_F(TaskRunnerEventDispatcherTest, DeferredDeletionsFromATaskAreDelivered)
{
    QPointer<QObject> object = new QObject();
    base::SingleThreadTaskRunner::GetCurrentDefault()->PostTask(
        FROM_HERE, base::BindOnce([](QObject* object) { object->deleteLater(); }, object.data()));
    base::SingleThreadTaskRunner::GetCurrentDefault()->PostDelayedTask(
        FROM_HERE, base::BindOnce([] { QCoreApplication::quit(); }), base::Milliseconds(10));
    QCoreApplication::exec();
    EXPECT_TRUE(object.isNull());
}

TEST_F(TaskRunnerEventDispatcherTest, ANestedQtLoopGetsEventsAndTimersAndQuits)
{
    Receiver receiver;
    int nestedEvents = 0;
    bool nestedLoopEnded = false;
    receiver.onUserEvent = [&] {
        if (receiver.userEvents != 1)
            return;
        // A nested loop inside a delivery, as a modal dialog runs one.
        QEventLoop nested;
        Receiver inner;
        inner.onUserEvent = [&] { ++nestedEvents; };
        PostUserEvent(&inner);
        QTimer::singleShot(100, &nested, [&] {
            PostUserEvent(&inner);
            QTimer::singleShot(0, &nested, &QEventLoop::quit);
        });
        nested.exec();
        nestedLoopEnded = true;
        QCoreApplication::quit();
    };
    // Posted once exec() waits, so that a delivery task (not exec() itself)
    // runs the handler with its nested loop.
    base::SingleThreadTaskRunner::GetCurrentDefault()->PostTask(
        FROM_HERE, base::BindOnce(&PostUserEvent, &receiver));
    QCoreApplication::exec();

    EXPECT_TRUE(nestedLoopEnded);
    EXPECT_EQ(nestedEvents, 2);
}

TEST_F(TaskRunnerEventDispatcherTest, ASocketNotifierIsActivatedWhileItsSocketIsReadable)
{
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    int activations = 0;
    {
        QSocketNotifier notifier(fds[0], QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
            ++activations;
            char byte;
            ASSERT_EQ(read(fds[0], &byte, 1), 1);
            if (activations == 2)
                notifier.setEnabled(false);
        });
        ASSERT_EQ(write(fds[1], "abc", 3), 3);
        m_taskEnvironment.RunUntilIdle();
        EXPECT_EQ(activations, 2); // Disabled with one byte still unread.
    }
    close(fds[0]);
    close(fds[1]);
}

// A worker thread hosting Qt objects: the event posted from the main thread
// is delivered by a task of the worker.
TEST_F(TaskRunnerEventDispatcherTest, AWorkerThreadDeliversItsEventsThroughAnAttachedDispatcher)
{
    base::Thread worker("worker");
    ASSERT_TRUE(worker.Start());
    struct WorkerState
    {
        std::unique_ptr<Receiver> receiver;
        bool attached = false;
        bool detached = false;
        int delivered = 0;
        base::WaitableEvent created;
        base::WaitableEvent done;
    } state;

    worker.task_runner()->PostTask(FROM_HERE,
        base::BindOnce(
            [](WorkerState* state) {
                TaskRunnerEventDispatcher::AttachToCurrentThread();
                state->attached = TaskRunnerEventDispatcher::GetForCurrentThread() != nullptr;
                state->receiver = std::make_unique<Receiver>();
                state->created.Signal();
            },
            &state));
    state.created.Wait();
    PostUserEvent(state.receiver.get());
    worker.FlushForTesting();
    worker.task_runner()->PostTask(FROM_HERE,
        base::BindOnce(
            [](WorkerState* state) {
                state->delivered = state->receiver->userEvents;
                state->receiver.reset();
                TaskRunnerEventDispatcher::DetachFromCurrentThread();
                state->detached = TaskRunnerEventDispatcher::GetForCurrentThread() == nullptr;
                state->done.Signal();
            },
            &state));
    state.done.Wait();

    EXPECT_TRUE(state.attached);
    EXPECT_EQ(state.delivered, 1);
    EXPECT_TRUE(state.detached);
}

} // namespace
} // namespace Orvo
