// Copyright Orvo Studio authors.
#include "base/task/thread_pool/thread_pool_instance.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/synchronization/waitable_event.h"
#include "base/task/thread_pool.h"
#include "base/task/thread_pool/scoped_test_thread_pool.h"
#include "base/threading/platform_thread.h"
#include "base/time/tick_clock.h"

namespace base {
namespace {

using internal::ScopedTestThreadPool;

// OS names of this process's threads, as `ps` and debuggers see them.
std::map<std::string, int> CountThreadNamesInProc() {
  std::map<std::string, int> names;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    if (std::getline(comm, name)) ++names[name];  // A thread may have left meanwhile.
  }
  return names;
}

// Runs `count` tasks with `traits` that all wait until all of them run, so
// that `count` workers exist and have started; returns their full names.
std::vector<std::string> RendezvousOnWorkers(size_t count, const TaskTraits& traits) {
  std::atomic<size_t> arrived{0};
  WaitableEvent all_arrived;
  std::vector<std::string> names(count);
  std::atomic<size_t> finished{0};
  WaitableEvent all_finished;
  for (size_t i = 0; i < count; ++i) {
    ThreadPool::PostTask(FROM_HERE, traits, BindOnce([&, i] {
                           names[i] = PlatformThread::GetName();
                           if (++arrived == count) all_arrived.Signal();
                           all_arrived.Wait();
                           if (++finished == count) all_finished.Signal();
                         }));
  }
  all_finished.Wait();
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ThreadPoolInstanceTest, StartsTheWorkersItsParametersAskForUnderTheirNames) {
  for (size_t foreground : {1u, 3u}) {
    SCOPED_TRACE(foreground);
    ScopedTestThreadPool pool("tpW", foreground);
    ThreadPoolInstance* instance = pool.get();
    EXPECT_EQ(instance->GetMaxConcurrentNonBlockedTasksWithTraitsDeprecated({}), foreground);
    EXPECT_EQ(instance->GetMaxConcurrentNonBlockedTasksWithTraitsDeprecated(
                  {TaskPriority::USER_VISIBLE, MayBlock()}),
              foreground);
    EXPECT_EQ(instance->GetMaxConcurrentNonBlockedTasksWithTraitsDeprecated(
                  {TaskPriority::BEST_EFFORT, ThreadPolicy::MUST_USE_FOREGROUND}),
              foreground);
    EXPECT_EQ(instance->GetMaxConcurrentNonBlockedTasksWithTraitsDeprecated(
                  {TaskPriority::BEST_EFFORT}),
              2u);

    std::vector<std::string> expected_foreground;
    for (size_t i = 0; i < foreground; ++i)
      expected_foreground.push_back("tpWForeground" + std::to_string(i));
    EXPECT_EQ(RendezvousOnWorkers(foreground, {}), expected_foreground);
    EXPECT_EQ(RendezvousOnWorkers(2, {TaskPriority::BEST_EFFORT}),
              (std::vector<std::string>{"tpWBackground0", "tpWBackground1"}));

    std::map<std::string, int> in_proc = CountThreadNamesInProc();
    for (const std::string& name : expected_foreground) EXPECT_EQ(in_proc[name], 1) << name;
    EXPECT_EQ(in_proc["tpWForeground" + std::to_string(foreground)], 0);
    EXPECT_EQ(in_proc["tpWBackground0"], 1);
    EXPECT_EQ(in_proc["tpWBackground1"], 1);
    EXPECT_EQ(in_proc["tpWBackground2"], 0);
  }
}

TEST(ThreadPoolInstanceTest, LongWorkerNamesAreCutForTheOsButKeptWhole) {
  ScopedTestThreadPool pool("streamcore", 1);
  EXPECT_EQ(RendezvousOnWorkers(1, {}), (std::vector<std::string>{"streamcoreForeground0"}));
  EXPECT_EQ(RendezvousOnWorkers(2, {TaskPriority::BEST_EFFORT}),
            (std::vector<std::string>{"streamcoreBackground0", "streamcoreBackground1"}));
  std::map<std::string, int> in_proc = CountThreadNamesInProc();
  EXPECT_EQ(in_proc["streamcoreForeg"], 1);  // The first 15 bytes.
  EXPECT_EQ(in_proc["streamcoreBackg"], 2);
}

TEST(ThreadPoolInstanceTest, QueuedTasksRunHighestPriorityFirst) {
  constexpr TaskPriority kBest = TaskPriority::BEST_EFFORT;
  constexpr TaskPriority kVisible = TaskPriority::USER_VISIBLE;
  constexpr TaskPriority kBlocking = TaskPriority::USER_BLOCKING;
  const std::vector<std::vector<TaskPriority>> post_orders = {
      {kBest, kVisible, kBlocking},
      {kBlocking, kBest, kVisible},
      {kBest, kBest, kBlocking, kVisible, kBlocking},
  };
  // One worker, and every task queued behind a fence before any runs: the
  // order they run in is the queue's order.
  ScopedTestThreadPool pool("Prio", 1);
  for (const auto& post_order : post_orders) {
    std::vector<std::pair<TaskPriority, int>> ran;  // Only the one worker appends.
    {
      ThreadPoolInstance::ScopedExecutionFence fence;
      for (size_t i = 0; i < post_order.size(); ++i) {
        const TaskPriority priority = post_order[i];
        const int index = static_cast<int>(i);
        ThreadPool::PostTask(FROM_HERE, {priority, ThreadPolicy::MUST_USE_FOREGROUND},
                             BindOnce([&ran, priority, index] { ran.emplace_back(priority, index); }));
      }
    }
    pool.get()->FlushForTesting();

    std::vector<std::pair<TaskPriority, int>> expected;
    for (size_t i = 0; i < post_order.size(); ++i)
      expected.emplace_back(post_order[i], static_cast<int>(i));
    // Highest priority first; equal priorities in posting order.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    EXPECT_EQ(ran, expected);
  }
}

TEST(ThreadPoolInstanceTest, BestEffortTasksRunOnBackgroundWorkersUnlessTheyMustUseForeground) {
  ScopedTestThreadPool pool("Bg", 1);
  struct Case {
    TaskTraits traits;
    const char* name_prefix;
  };
  const Case cases[] = {
      {{TaskPriority::BEST_EFFORT}, "BgBackground"},
      {{TaskPriority::BEST_EFFORT, ThreadPolicy::MUST_USE_FOREGROUND}, "BgForeground"},
      {{TaskPriority::USER_VISIBLE}, "BgForeground"},
      {{}, "BgForeground"},
  };
  for (const Case& c : cases) {
    std::string name;
    WaitableEvent done;
    ThreadPool::PostTask(FROM_HERE, c.traits, BindOnce([&] {
                           name = PlatformThread::GetName();
                           done.Signal();
                         }));
    done.Wait();
    EXPECT_EQ(name.rfind(c.name_prefix, 0), 0u) << name;
  }
}

TEST(ThreadPoolInstanceTest, BestEffortFenceHoldsBackOnlyBestEffortTasks) {
  ScopedTestThreadPool pool("Fence", 2);
  std::atomic<bool> best_effort_ran{false};
  WaitableEvent blocking_ran;
  {
    ThreadPoolInstance::ScopedBestEffortExecutionFence fence;
    ThreadPool::PostTask(FROM_HERE, {TaskPriority::BEST_EFFORT},
                         BindOnce([&] { best_effort_ran = true; }));
    ThreadPool::PostTask(FROM_HERE, {TaskPriority::USER_BLOCKING},
                         BindOnce([&] { blocking_ran.Signal(); }));
    blocking_ran.Wait();
    EXPECT_FALSE(best_effort_ran.load());
  }
  pool.get()->FlushForTesting();
  EXPECT_TRUE(best_effort_ran.load());
}

// Counts destructions, to tell a dropped task (destroyed unrun) from a leaked
// one.
class DestructionCounter {
 public:
  explicit DestructionCounter(std::atomic<int>* count) : count_(count) {}
  DestructionCounter(DestructionCounter&& other) noexcept
      : count_(std::exchange(other.count_, nullptr)) {}
  DestructionCounter& operator=(DestructionCounter&&) = delete;
  ~DestructionCounter() {
    if (count_) ++*count_;
  }

 private:
  std::atomic<int>* count_;
};

// Blocks the calling thread until the pool has begun shutting down: from then
// on a SKIP_ON_SHUTDOWN task can no longer be posted.
void WaitForShutdownToStart() {
  while (ThreadPool::PostTask(FROM_HERE, {TaskShutdownBehavior::SKIP_ON_SHUTDOWN}, DoNothing()))
    std::this_thread::yield();
}

TEST(ThreadPoolInstanceTest, ShutdownRunsQueuedBlockShutdownTasksAndDropsTheOthers) {
  ScopedTestThreadPool pool("Shut", 1);
  // Keeps the only foreground worker busy so that the tasks below are still
  // queued when shutdown begins.
  WaitableEvent blocker_running;
  WaitableEvent release_blocker;
  ThreadPool::PostTask(FROM_HERE, {TaskShutdownBehavior::CONTINUE_ON_SHUTDOWN}, BindOnce([&] {
                         blocker_running.Signal();
                         release_blocker.Wait();
                       }));
  blocker_running.Wait();

  struct Case {
    TaskShutdownBehavior behavior;
    bool expect_run;
  };
  const Case cases[] = {
      {TaskShutdownBehavior::CONTINUE_ON_SHUTDOWN, false},
      {TaskShutdownBehavior::SKIP_ON_SHUTDOWN, false},
      {TaskShutdownBehavior::BLOCK_SHUTDOWN, true},
  };
  std::atomic<bool> ran[std::size(cases)] = {};
  std::atomic<int> destroyed{0};
  for (size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(ThreadPool::PostTask(
        FROM_HERE, {cases[i].behavior},
        BindOnce([](DestructionCounter, std::atomic<bool>* ran) { *ran = true; },
                 DestructionCounter(&destroyed), &ran[i])));
  }
  // A BLOCK_SHUTDOWN task may post more of its kind while shutdown waits;
  // shutdown waits for those too.
  std::atomic<bool> follow_up_ran{false};
  ThreadPool::PostTask(FROM_HERE, {TaskShutdownBehavior::BLOCK_SHUTDOWN}, BindOnce([&] {
                         ThreadPool::PostTask(FROM_HERE, {TaskShutdownBehavior::BLOCK_SHUTDOWN},
                                              BindOnce([&] { follow_up_ran = true; }));
                       }));

  std::thread shutdown_thread([&] { pool.get()->Shutdown(); });
  WaitForShutdownToStart();
  release_blocker.Signal();
  shutdown_thread.join();

  EXPECT_TRUE(follow_up_ran.load());
  pool.get()->FlushForTesting();  // Lets the worker drop what is left.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ran[i].load(), cases[i].expect_run) << TaskShutdownBehaviorToString(cases[i].behavior);
  EXPECT_EQ(destroyed.load(), 3) << "every task is destroyed, run or not";
  for (const Case& c : cases) {
    EXPECT_FALSE(ThreadPool::PostTask(FROM_HERE, {c.behavior}, DoNothing()))
        << TaskShutdownBehaviorToString(c.behavior);
  }
}

TEST(ThreadPoolInstanceTest, ShutdownWaitsForRunningSkipAndBlockTasksButNotContinueTasks) {
  struct Case {
    TaskShutdownBehavior behavior;
    bool waited_for;
  };
  for (const Case& c : {Case{TaskShutdownBehavior::CONTINUE_ON_SHUTDOWN, false},
                        Case{TaskShutdownBehavior::SKIP_ON_SHUTDOWN, true},
                        Case{TaskShutdownBehavior::BLOCK_SHUTDOWN, true}}) {
    SCOPED_TRACE(TaskShutdownBehaviorToString(c.behavior));
    ScopedTestThreadPool pool("Run", 1);
    WaitableEvent running;
    WaitableEvent release;
    std::atomic<bool> task_finished{false};
    ThreadPool::PostTask(FROM_HERE, {c.behavior}, BindOnce([&] {
                           running.Signal();
                           release.Wait();
                           task_finished = true;
                         }));
    running.Wait();
    if (!c.waited_for) {
      // Returns while the task still waits; waiting for it would hang here.
      pool.get()->Shutdown();
      EXPECT_FALSE(task_finished.load());
      release.Signal();
      pool.JoinForTesting();  // Waits for the task, which uses this iteration's events.
      continue;
    }
    std::atomic<bool> shutdown_returned{false};
    std::atomic<bool> finished_when_shutdown_returned{false};
    std::thread shutdown_thread([&] {
      pool.get()->Shutdown();
      finished_when_shutdown_returned = task_finished.load();
      shutdown_returned = true;
    });
    WaitForShutdownToStart();
    EXPECT_FALSE(shutdown_returned.load());
    release.Signal();
    shutdown_thread.join();
    EXPECT_TRUE(finished_when_shutdown_returned.load());
  }
}

TEST(ThreadPoolInstanceTest, ShutdownDoesNotWaitForDelayedBlockShutdownTasks) {
  std::atomic<int> destroyed{0};
  {
    ScopedTestThreadPool pool("Delay", 1);
    ThreadPool::PostDelayedTask(FROM_HERE, {TaskShutdownBehavior::BLOCK_SHUTDOWN},
                                BindOnce([](DestructionCounter) {}, DestructionCounter(&destroyed)),
                                Hours(1));
    pool.get()->Shutdown();  // Would wait an hour (or forever) otherwise.
    EXPECT_EQ(destroyed.load(), 0);
  }
  EXPECT_EQ(destroyed.load(), 1) << "destroyed unrun with the pool, not leaked";
}

// A clock that moves only when told; safe to read from any thread.
class ManualTickClock : public TickClock {
 public:
  explicit ManualTickClock(TimeTicks start) : now_us_(start.ToInternalValue()) {}
  TimeTicks NowTicks() const override { return TimeTicks::FromInternalValue(now_us_.load()); }
  void Advance(TimeDelta delta) { now_us_ += delta.InMicroseconds(); }

 private:
  std::atomic<int64_t> now_us_;
};

TEST(ThreadPoolInstanceTest, DelayedTasksAreReleasedWhenDueOnTheTestClockInDueOrder) {
  const TimeTicks start = TimeTicks() + Seconds(1000);
  ManualTickClock clock(start);  // Outlives the pool.
  ScopedTestThreadPool pool("Mock", 2);
  pool.get()->SetTickClockForTesting(&clock);
  auto runner = ThreadPool::CreateSequencedTaskRunner({});
  std::vector<int> ran;  // Appended by the sequence only; read after flushes.
  auto record = [&ran](int id) { return BindOnce([&ran, id] { ran.push_back(id); }); };

  EXPECT_EQ(pool.get()->NextScheduledRunTimeForTesting(), std::nullopt);
  runner->PostDelayedTask(FROM_HERE, record(20), Milliseconds(20));
  runner->PostDelayedTask(FROM_HERE, record(10), Milliseconds(10));
  runner->PostDelayedTask(FROM_HERE, record(11), Milliseconds(10));  // Same due time.
  EXPECT_EQ(pool.get()->NextScheduledRunTimeForTesting(), start + Milliseconds(10));

  struct Step {
    TimeDelta advance;
    std::vector<int> expected_ran;
    std::optional<TimeTicks> expected_next;
  };
  const Step steps[] = {
      {Milliseconds(9), {}, start + Milliseconds(10)},
      {Milliseconds(1), {10, 11}, start + Milliseconds(20)},
      {Milliseconds(100), {10, 11, 20}, std::nullopt},
  };
  for (const Step& step : steps) {
    clock.Advance(step.advance);
    pool.get()->ProcessRipeDelayedTasksForTesting();
    pool.get()->FlushForTesting();
    EXPECT_EQ(ran, step.expected_ran);
    EXPECT_EQ(pool.get()->NextScheduledRunTimeForTesting(), step.expected_next);
  }
}

TEST(ThreadPoolInstanceTest, FlushAsyncRunsTheCallbackOnceQueuedTasksAreDone) {
  ScopedTestThreadPool pool("Flush", 1);
  bool ran_at_once = false;
  pool.get()->FlushAsyncForTesting(BindOnce([&] { ran_at_once = true; }));
  EXPECT_TRUE(ran_at_once) << "nothing was queued";

  WaitableEvent release;
  std::atomic<bool> task_done{false};
  ThreadPool::PostTask(FROM_HERE, BindOnce([&] {
                         release.Wait();
                         task_done = true;
                       }));
  std::atomic<bool> done_when_flushed{false};
  WaitableEvent flushed;
  pool.get()->FlushAsyncForTesting(BindOnce([&] {
    done_when_flushed = task_done.load();
    flushed.Signal();
  }));
  EXPECT_FALSE(flushed.IsSignaled());
  release.Signal();
  flushed.Wait();
  EXPECT_TRUE(done_when_flushed.load());
}

TEST(ThreadPoolInstanceTest, JoiningDestroysQueuedTasksWithoutRunningThem) {
  std::atomic<int> destroyed{0};
  std::atomic<bool> ran{false};
  {
    ScopedTestThreadPool pool("Join", 1, ScopedTestThreadPool::StartMode::kDoNotStart);
    auto runner = ThreadPool::CreateSequencedTaskRunner({});
    // The task holds a reference to its runner and the runner its sequence:
    // the pool must break that cycle when it goes.
    runner->PostTask(FROM_HERE, BindOnce([](DestructionCounter, std::atomic<bool>* ran) { *ran = true; },
                                         DestructionCounter(&destroyed), &ran));
    runner = nullptr;
  }
  EXPECT_FALSE(ran.load());
  EXPECT_EQ(destroyed.load(), 1);
}

TEST(ThreadPoolInstanceTest, CreatingASecondPoolStopsTheProcess) {
  ScopedTestThreadPool pool("One", 1);
  EXPECT_DEATH(ThreadPoolInstance::Create("Two"), "a thread pool exists already");
}

}  // namespace
}  // namespace base
