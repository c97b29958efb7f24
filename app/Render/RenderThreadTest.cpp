// Copyright Orvo Studio authors.
#include "Render/RenderThread.h"

#include <fstream>
#include <string>
#include <vector>

#include <QtCore/QTimer>
#include <gtest/gtest.h>

#include "Render/RenderThreadDelegate.h"
#include "base/functional/bind.h"
#include "base/synchronization/lock.h"
#include "base/synchronization/waitable_event.h"

namespace Orvo {
namespace {

std::string ThreadName(base::PlatformThreadId id)
{
    std::ifstream comm("/proc/self/task/" + std::to_string(id) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

TEST(RenderThreadTest, RunnersAreNullBeforeTheThreadExistsAndAfterItIsGone)
{
    EXPECT_FALSE(GetRenderTaskRunner());
    EXPECT_FALSE(GetBestEffortRenderTaskRunner());
    {
        RenderThread thread;
        ASSERT_TRUE(thread.startWithDelegate());
        EXPECT_TRUE(GetRenderTaskRunner());
        EXPECT_TRUE(GetBestEffortRenderTaskRunner());
    }
    EXPECT_FALSE(GetRenderTaskRunner());
    EXPECT_FALSE(GetBestEffortRenderTaskRunner());
}

TEST(RenderThreadTest, TheInstanceIsOneThreadNamedOSRRenderThread)
{
    RenderThread* first = RenderThread::GetInstance();
    EXPECT_EQ(RenderThread::GetInstance(), first);
    ASSERT_TRUE(first->task_runner());
    EXPECT_EQ(first->thread_name(), "OSRRenderThread");
    first->FlushForTesting();
    EXPECT_EQ(ThreadName(first->GetThreadId()), "OSRRenderThread");
}

TEST(RenderThreadTest, BestEffortTasksWaitForReadyDefaultTasks)
{
    RenderThread thread;
    ASSERT_TRUE(thread.startWithDelegate());
    base::WaitableEvent release;
    base::WaitableEvent finished;
    base::Lock lock;
    std::vector<std::string> order;
    auto record = [&](const char* what) {
        base::AutoLock hold(lock);
        order.push_back(what);
    };
    GetRenderTaskRunner()->PostTask(
        FROM_HERE, base::BindOnce(&base::WaitableEvent::Wait, base::Unretained(&release)));
    GetBestEffortRenderTaskRunner()->PostTask(FROM_HERE, base::BindOnce([&] {
        record("best effort");
        finished.Signal();
    }));
    GetRenderTaskRunner()->PostTask(FROM_HERE, base::BindOnce([&] { record("default"); }));
    release.Signal();
    finished.Wait();
    base::AutoLock hold(lock);
    EXPECT_EQ(order, (std::vector<std::string> { "default", "best effort" }));
}

TEST(RenderThreadTest, QtTimersOfObjectsOnTheThreadFire)
{
    RenderThread thread;
    ASSERT_TRUE(thread.startWithDelegate());
    base::WaitableEvent fired;
    thread.task_runner()->PostTask(FROM_HERE, base::BindOnce([&] {
        auto* timer = new QTimer;
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [&fired, timer] {
            fired.Signal();
            timer->deleteLater();
        });
        timer->start(1);
    }));
    fired.Wait();
}

} // namespace
} // namespace Orvo
