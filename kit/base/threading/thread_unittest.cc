// Copyright Orvo Studio authors.
#include "base/threading/thread.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/memory/weak_ptr.h"
#include "base/synchronization/lock.h"
#include "base/synchronization/waitable_event.h"
#include "base/test/bind.h"

namespace base {
namespace {

// Records, on its own thread, what happens around Init() and CleanUp().
class HookedThread : public Thread {
 public:
  HookedThread() : Thread("HookedThreadWithALongName") {}
  ~HookedThread() override { Stop(); }

  std::vector<std::string> events() const {
    AutoLock hold(lock_);
    return events_;
  }
  void Log(const std::string& event) {
    AutoLock hold(lock_);
    events_.push_back(event);
  }

 protected:
  void Init() override {
    Log(std::string("init on ") + PlatformThread::GetName());
    init_thread_ = PlatformThread::CurrentId();
    Log(SingleThreadTaskRunner::HasCurrentDefault() ? "init has runner" : "init has no runner");
  }
  void CleanUp() override {
    Log(PlatformThread::CurrentId() == init_thread_ ? "cleanup on same thread" : "cleanup elsewhere");
  }

 private:
  mutable Lock lock_;
  std::vector<std::string> events_;
  PlatformThreadId init_thread_ = kInvalidThreadId;
};

TEST(ThreadTest, InitRunsBeforeTheFirstTaskAndCleanUpAfterTheLastWhichStopDrains) {
  HookedThread thread;
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(thread.task_runner(), nullptr);
  ASSERT_TRUE(thread.Start());
  EXPECT_TRUE(thread.IsRunning());
  // Posted right after Start(), possibly before the thread runs at all.
  for (int i = 0; i < 50; ++i) {
    thread.task_runner()->PostTask(FROM_HERE, BindOnce(&HookedThread::Log, Unretained(&thread),
                                                       "task " + std::to_string(i)));
  }
  // A task posted by a task before Stop() also runs.
  thread.task_runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                                   SingleThreadTaskRunner::GetCurrentDefault()->PostTask(
                                       FROM_HERE, BindOnce(&HookedThread::Log, Unretained(&thread),
                                                           "posted by a task"));
                                 }));
  bool delayed_destroyed = false;
  thread.task_runner()->PostDelayedTask(
      FROM_HERE,
      BindOnce([](ScopedClosureRunner) {},
               ScopedClosureRunner(BindLambdaForTesting([&] { delayed_destroyed = true; }))),
      Days(1));
  scoped_refptr<SingleThreadTaskRunner> runner = thread.task_runner();
  thread.Stop();

  std::vector<std::string> expected = {"init on HookedThreadWithALongName", "init has runner"};
  for (int i = 0; i < 50; ++i) expected.push_back("task " + std::to_string(i));
  expected.push_back("posted by a task");
  expected.push_back("cleanup on same thread");
  EXPECT_EQ(thread.events(), expected);
  EXPECT_TRUE(delayed_destroyed);  // Not due: destroyed unrun.
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(thread.task_runner(), nullptr);
  EXPECT_FALSE(runner->PostTask(FROM_HERE, DoNothing()));
  thread.Stop();  // Again: nothing to do.
}

TEST(ThreadTest, IdNameAndRunnerBelongToTheThread) {
  Thread thread("named_worker_thread_xyz");
  ASSERT_TRUE(thread.StartAndWaitForTesting());
  EXPECT_EQ(thread.thread_name(), "named_worker_thread_xyz");
  const PlatformThreadId id = thread.GetThreadId();
  EXPECT_NE(id, PlatformThread::CurrentId());
  std::ifstream comm("/proc/self/task/" + std::to_string(id) + "/comm");
  std::string os_name;
  std::getline(comm, os_name);
  EXPECT_EQ(os_name, "named_worker_th");

  PlatformThreadId seen = kInvalidThreadId;
  bool belongs = false;
  thread.task_runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                                   seen = PlatformThread::CurrentId();
                                   belongs = thread.task_runner()->BelongsToCurrentThread();
                                 }));
  thread.FlushForTesting();
  EXPECT_EQ(seen, id);
  EXPECT_TRUE(belongs);
  EXPECT_FALSE(thread.task_runner()->BelongsToCurrentThread());
}

TEST(ThreadTest, RestartsAfterStop) {
  Thread thread("restartable");
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(thread.Start());
    bool ran = false;
    thread.task_runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] { ran = true; }));
    thread.Stop();
    EXPECT_TRUE(ran);
  }
}

// An object that lives on a thread; callbacks bound to its WeakPtr are posted
// there from the test's thread.
class Counter {
 public:
  void Increment() { ++count_; }
  int count() const { return count_; }
  WeakPtr<Counter> GetWeakPtr() { return weak_factory_.GetWeakPtr(); }
  void Invalidate() { weak_factory_.InvalidateWeakPtrs(); }

 private:
  int count_ = 0;
  WeakPtrFactory<Counter> weak_factory_{this};
};

TEST(ThreadTest, CallbackBoundToAnInvalidatedWeakPtrDoesNotRunOnTheOtherThread) {
  Thread thread("weak_owner");
  ASSERT_TRUE(thread.Start());
  auto runner = thread.task_runner();
  Counter counter;  // Used only on `thread` from here on.
  WeakPtr<Counter> weak;
  runner->PostTask(FROM_HERE, BindLambdaForTesting([&] { weak = counter.GetWeakPtr(); }));
  thread.FlushForTesting();

  runner->PostTask(FROM_HERE, BindOnce(&Counter::Increment, weak));  // Runs.
  runner->PostTask(FROM_HERE, BindOnce(&Counter::Invalidate, Unretained(&counter)));
  runner->PostTask(FROM_HERE, BindOnce(&Counter::Increment, weak));  // Dropped.
  int count = -1;
  runner->PostTask(FROM_HERE, BindLambdaForTesting([&] { count = counter.count(); }));
  thread.Stop();
  EXPECT_EQ(count, 1);
}

TEST(ThreadTest, ThreadTypeAndPumpTypeFromOptions) {
  Thread thread("compositing");
  Thread::Options options(MessagePumpType::IO, 0);
  options.thread_type = ThreadType::kCompositing;
  ASSERT_TRUE(thread.StartWithOptions(std::move(options)));
  ThreadType seen = ThreadType::kDefault;
  thread.task_runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                                   seen = PlatformThread::GetCurrentThreadType();
                                 }));
  thread.FlushForTesting();
  EXPECT_EQ(seen, ThreadType::kCompositing);
}

}  // namespace
}  // namespace base
