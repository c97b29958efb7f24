// Copyright Orvo Studio authors.
#include "base/message_loop/message_pump_epoll.h"

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/synchronization/waitable_event.h"
#include "base/threading/thread.h"

namespace base {
namespace {

// Drives the pump directly: DoWork runs queued closures (one per call).
class ScriptedDelegate : public MessagePump::Delegate {
 public:
  NextWorkInfo DoWork() override {
    ++do_work_calls;
    if (work.empty()) return NextWorkInfo{TimeTicks::Max(), TimeDelta(), TimeTicks::Now()};
    std::function<void()> item = std::move(work.front());
    work.erase(work.begin());
    item();
    return work.empty() ? NextWorkInfo{next_delayed, TimeDelta(), TimeTicks::Now()}
                        : NextWorkInfo();
  }
  bool DoIdleWork() override {
    if (on_idle) on_idle();
    return false;
  }
  void BeforeWait() override {}

  std::vector<std::function<void()>> work;
  std::function<void()> on_idle;
  TimeTicks next_delayed = TimeTicks::Max();
  int do_work_calls = 0;
};

class FunctionWatcher : public MessagePumpEpoll::FdWatcher {
 public:
  std::function<void(int)> on_read;
  std::function<void(int)> on_write;
  void OnFileCanReadWithoutBlocking(int fd) override {
    if (on_read) on_read(fd);
  }
  void OnFileCanWriteWithoutBlocking(int fd) override {
    if (on_write) on_write(fd);
  }
};

struct Pipe {
  Pipe() { CHECK(pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0); }
  ~Pipe() {
    close(fds[0]);
    close(fds[1]);
  }
  int fds[2];
};

TEST(MessagePumpEpollTest, ScheduleWorkFromAnotherThreadWakesTheSleepingPump) {
  MessagePumpEpoll pump;
  ScriptedDelegate delegate;
  std::thread waker;
  delegate.on_idle = [&] {
    if (waker.joinable()) return;
    // Sleeping now with nothing to do: only ScheduleWork can end this.
    waker = std::thread([&] { pump.ScheduleWork(); });
    delegate.on_idle = [&] { pump.Quit(); };
  };
  pump.Run(&delegate);
  waker.join();
  EXPECT_GE(delegate.do_work_calls, 2);
}

TEST(MessagePumpEpollTest, BurstsOfCrossThreadPostsNeverLoseAWakeUp) {
  Thread thread("WakeUps");
  Thread::Options options;
  options.message_pump_type = MessagePumpType::IO;
  ASSERT_TRUE(thread.StartWithOptions(std::move(options)));
  // Each round lets the thread fall asleep, then wakes it with a burst whose
  // posts race the pump draining its own wake-up. A lost wake-up hangs here.
  constexpr int kBurst = 64;
  for (int round = 0; round < 5000; ++round) {
    WaitableEvent done;
    int remaining = kBurst;  // Touched on the thread only.
    for (int i = 0; i < kBurst; ++i) {
      thread.task_runner()->PostTask(FROM_HERE, BindOnce([&] {
                                       if (--remaining == 0) done.Signal();
                                     }));
    }
    done.Wait();
  }
}

TEST(MessagePumpEpollTest, WaitsUntilTheDelayedRunTime) {
  MessagePumpEpoll pump;
  ScriptedDelegate delegate;
  const TimeTicks deadline = TimeTicks::Now() + Milliseconds(5);
  delegate.next_delayed = deadline;
  delegate.work.push_back([] {});
  TimeTicks woke;
  delegate.on_idle = [&] {
    if (delegate.do_work_calls >= 2) {
      woke = TimeTicks::Now();
      pump.Quit();
    }
  };
  pump.Run(&delegate);
  EXPECT_GE(woke, deadline);  // Never wakes early for delayed work.
}

TEST(MessagePumpEpollTest, OneShotAndPersistentWatches) {
  struct Case {
    bool persistent;
    int expected_calls;
  } cases[] = {{false, 1}, {true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.persistent);
    MessagePumpEpoll pump;
    ScriptedDelegate delegate;
    Pipe pipe;
    ASSERT_EQ(write(pipe.fds[1], "x", 1), 1);  // Stays readable: never drained.
    FunctionWatcher watcher;
    MessagePumpEpoll::FdWatchController controller(FROM_HERE);
    int calls = 0;
    watcher.on_read = [&](int) {
      if (++calls == 3) controller.StopWatchingFileDescriptor();
    };
    ASSERT_TRUE(pump.WatchFileDescriptor(pipe.fds[0], c.persistent, MessagePumpEpoll::WATCH_READ,
                                         &controller, &watcher));
    delegate.on_idle = [&] { pump.Quit(); };
    pump.Run(&delegate);
    EXPECT_EQ(calls, c.expected_calls);
    EXPECT_FALSE(controller.is_watching());
  }
}

TEST(MessagePumpEpollTest, ACallbackThatStopsAnotherWatchReadyInTheSameWakeUpPreventsIt) {
  MessagePumpEpoll pump;
  ScriptedDelegate delegate;
  Pipe pipe;
  ASSERT_EQ(write(pipe.fds[1], "x", 1), 1);
  // Two watches on the same ready descriptor; whichever runs first stops
  // (and destroys) the other.
  FunctionWatcher watcher_a, watcher_b;
  auto controller_a = std::make_unique<MessagePumpEpoll::FdWatchController>(FROM_HERE);
  auto controller_b = std::make_unique<MessagePumpEpoll::FdWatchController>(FROM_HERE);
  int calls = 0;
  watcher_a.on_read = [&](int) {
    ++calls;
    controller_b.reset();
    controller_a.reset();
  };
  watcher_b.on_read = [&](int) {
    ++calls;
    controller_a.reset();
    controller_b.reset();
  };
  ASSERT_TRUE(pump.WatchFileDescriptor(pipe.fds[0], true, MessagePumpEpoll::WATCH_READ,
                                       controller_a.get(), &watcher_a));
  ASSERT_TRUE(pump.WatchFileDescriptor(pipe.fds[0], true, MessagePumpEpoll::WATCH_READ,
                                       controller_b.get(), &watcher_b));
  delegate.on_idle = [&] { pump.Quit(); };
  pump.Run(&delegate);
  EXPECT_EQ(calls, 1);
}

TEST(MessagePumpEpollTest, NestedRunQuitsOnlyTheInnermost) {
  MessagePumpEpoll pump;
  ScriptedDelegate delegate;
  std::vector<int> order;
  delegate.work.push_back([&] {
    order.push_back(1);
    ScriptedDelegate inner;
    inner.work.push_back([&] { order.push_back(2); });
    inner.on_idle = [&] { pump.Quit(); };
    pump.Run(&inner);
    order.push_back(3);
  });
  delegate.work.push_back([&] { order.push_back(4); });
  delegate.on_idle = [&] { pump.Quit(); };
  pump.Run(&delegate);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(MessagePumpEpollTest, UnpollableDescriptorIsRefused) {
  MessagePumpEpoll pump;
  char path[] = "/tmp/pump_regular_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  unlink(path);
  FunctionWatcher watcher;
  MessagePumpEpoll::FdWatchController controller(FROM_HERE);
  EXPECT_FALSE(pump.WatchFileDescriptor(fd, true, MessagePumpEpoll::WATCH_READ, &controller,
                                        &watcher));
  EXPECT_FALSE(controller.is_watching());
  close(fd);
}

}  // namespace
}  // namespace base
