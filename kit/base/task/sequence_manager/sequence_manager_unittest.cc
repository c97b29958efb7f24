// Copyright Orvo Studio authors.
#include "base/task/sequence_manager/sequence_manager.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/memory/weak_ptr.h"
#include "base/run_loop.h"
#include "base/task/single_thread_task_runner.h"
#include "base/task/task_observer.h"
#include "base/test/bind.h"
#include "base/test/simple_test_tick_clock.h"

namespace base {
namespace sequence_manager {
namespace {

// A manager on the test's thread with a clock the test moves.
class SequenceManagerTest : public testing::Test {
 protected:
  SequenceManagerTest()
      : manager_(CreateSequenceManagerOnCurrentThreadWithPump(
            MessagePump::Create(MessagePumpType::DEFAULT),
            SequenceManager::Settings::Builder().SetTickClock(&clock_).Build())) {}

  TaskQueue::Handle CreateQueue(const char* name, TaskQueue::QueuePriority priority) {
    TaskQueue::Handle queue = manager_->CreateTaskQueue(TaskQueue::Spec(name));
    queue->SetQueuePriority(priority);
    return queue;
  }

  OnceClosure Record(std::string label) {
    return BindOnce([](std::vector<std::string>* log, std::string label) { log->push_back(label); },
                    &log_, std::move(label));
  }

  SimpleTestTickClock clock_;
  std::unique_ptr<SequenceManager> manager_;
  std::vector<std::string> log_;
};

using Strings = std::vector<std::string>;

TEST_F(SequenceManagerTest, HigherPriorityQueuesRunFirstAndEqualOnesInterleaveByPostingOrder) {
  TaskQueue::Handle low = CreateQueue("low", TaskQueue::kLowPriority);
  TaskQueue::Handle normal = CreateQueue("normal", TaskQueue::kNormalPriority);
  TaskQueue::Handle normal2 = CreateQueue("normal2", TaskQueue::kNormalPriority);
  TaskQueue::Handle high = CreateQueue("high", TaskQueue::kHighPriority);
  TaskQueue::Handle control = CreateQueue("control", TaskQueue::kControlPriority);
  TaskQueue::Handle best_effort = CreateQueue("best effort", TaskQueue::kBestEffortPriority);

  best_effort->task_runner()->PostTask(FROM_HERE, Record("best effort"));
  low->task_runner()->PostTask(FROM_HERE, Record("low"));
  normal->task_runner()->PostTask(FROM_HERE, Record("normal 1"));
  normal2->task_runner()->PostTask(FROM_HERE, Record("normal2 1"));
  high->task_runner()->PostTask(FROM_HERE, Record("high"));
  normal->task_runner()->PostTask(FROM_HERE, Record("normal 2"));
  control->task_runner()->PostTask(FROM_HERE, Record("control"));
  RunLoop().RunUntilIdle();
  EXPECT_EQ(log_, (Strings{"control", "high", "normal 1", "normal2 1", "normal 2", "low",
                           "best effort"}));
}

TEST_F(SequenceManagerTest, DelayedTasksRunWhenDueInRunTimeOrderThenPostingOrder) {
  TaskQueue::Handle queue = CreateQueue("q", TaskQueue::kNormalPriority);
  TaskQueue::Handle high = CreateQueue("high", TaskQueue::kHighPriority);
  auto runner = queue->task_runner();
  runner->PostDelayedTask(FROM_HERE, Record("20ms"), Milliseconds(20));
  runner->PostDelayedTask(FROM_HERE, Record("10ms a"), Milliseconds(10));
  runner->PostDelayedTask(FROM_HERE, Record("10ms b"), Milliseconds(10));
  runner->PostTask(FROM_HERE, Record("now"));
  runner->PostDelayedTask(FROM_HERE, Record("negative delay"), Milliseconds(-5));
  high->task_runner()->PostDelayedTask(FROM_HERE, Record("high 10ms"), Milliseconds(10));
  EXPECT_EQ(manager_->GetNextDelayedWakeUp()->time, clock_.NowTicks() + Milliseconds(10));

  struct Step {
    TimeDelta advance;
    Strings expected;
  } steps[] = {
      {TimeDelta(), {"now", "negative delay"}},
      {Milliseconds(9), {}},
      // Due together: priority first, then run time, then posting order.
      {Milliseconds(1), {"high 10ms", "10ms a", "10ms b"}},
      {Milliseconds(9), {}},
      {Milliseconds(5), {"20ms"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.advance);
    clock_.Advance(step.advance);
    log_.clear();
    RunLoop().RunUntilIdle();
    EXPECT_EQ(log_, step.expected);
  }
  EXPECT_FALSE(manager_->GetNextDelayedWakeUp());
  EXPECT_EQ(manager_->GetPendingTaskCountForTesting(), 0u);
}

TEST_F(SequenceManagerTest, ARipeDelayedTaskPrecedesLaterImmediateTasks) {
  TaskQueue::Handle queue = CreateQueue("q", TaskQueue::kNormalPriority);
  auto runner = queue->task_runner();
  runner->PostDelayedTask(FROM_HERE, Record("delayed"), Milliseconds(5));
  clock_.Advance(Milliseconds(3));
  runner->PostTask(FROM_HERE, Record("posted at 3ms"));
  clock_.Advance(Milliseconds(4));
  runner->PostTask(FROM_HERE, Record("posted at 7ms"));
  RunLoop().RunUntilIdle();
  EXPECT_EQ(log_, (Strings{"posted at 3ms", "delayed", "posted at 7ms"}));
}

TEST_F(SequenceManagerTest, CancelledTasksAreDroppedUnrun) {
  TaskQueue::Handle queue = CreateQueue("q", TaskQueue::kNormalPriority);
  struct Target {
    void Hit() { ++hits; }
    int hits = 0;
    WeakPtrFactory<Target> weak_factory{this};
  } target;
  queue->task_runner()->PostTask(FROM_HERE, BindOnce(&Target::Hit, target.weak_factory.GetWeakPtr()));
  queue->task_runner()->PostDelayedTask(
      FROM_HERE, BindOnce(&Target::Hit, target.weak_factory.GetWeakPtr()), Milliseconds(1));
  EXPECT_EQ(manager_->GetPendingTaskCountForTesting(), 2u);
  target.weak_factory.InvalidateWeakPtrs();
  manager_->ReclaimMemory();
  EXPECT_EQ(manager_->GetPendingTaskCountForTesting(), 0u);
  EXPECT_FALSE(manager_->GetNextDelayedWakeUp());

  queue->task_runner()->PostTask(FROM_HERE, BindOnce(&Target::Hit, target.weak_factory.GetWeakPtr()));
  queue->task_runner()->PostTask(FROM_HERE, BindLambdaForTesting([&] {
                                   target.weak_factory.InvalidateWeakPtrs();
                                 }));
  queue->task_runner()->PostTask(FROM_HERE, BindOnce(&Target::Hit, target.weak_factory.GetWeakPtr()));
  RunLoop().RunUntilIdle();
  EXPECT_EQ(target.hits, 1);
}

class RecordingObserver : public TaskObserver {
 public:
  explicit RecordingObserver(std::vector<std::string>* log) : log_(log) {}
  void WillProcessTask(const PendingTask& task, bool) override {
    log_->push_back("will " + std::to_string(task.posted_from.line_number()));
  }
  void DidProcessTask(const PendingTask& task) override {
    log_->push_back("did " + std::to_string(task.posted_from.line_number()));
  }

 private:
  std::vector<std::string>* log_;
};

TEST_F(SequenceManagerTest, TaskObserversSurroundEachTask) {
  TaskQueue::Handle queue = CreateQueue("q", TaskQueue::kNormalPriority);
  RecordingObserver observer(&log_);
  manager_->AddTaskObserver(&observer);
  const Location here = FROM_HERE;
  queue->task_runner()->PostTask(here, Record("task"));
  RunLoop().RunUntilIdle();
  const std::string line = std::to_string(here.line_number());
  EXPECT_EQ(log_, (Strings{"will " + line, "task", "did " + line}));
  manager_->RemoveTaskObserver(&observer);
  log_.clear();
  queue->task_runner()->PostTask(here, Record("unobserved"));
  RunLoop().RunUntilIdle();
  EXPECT_EQ(log_, (Strings{"unobserved"}));
}

TEST_F(SequenceManagerTest, ShutDownQueueRefusesTasksAndDestroysPendingOnes) {
  TaskQueue::Handle queue = CreateQueue("q", TaskQueue::kNormalPriority);
  scoped_refptr<SingleThreadTaskRunner> runner = queue->task_runner();
  bool destroyed = false;
  struct Flag {
    explicit Flag(bool* destroyed) : destroyed(destroyed) {}
    ~Flag() { *destroyed = true; }
    bool* destroyed;
  };
  EXPECT_TRUE(runner->PostDelayedTask(
      FROM_HERE, BindOnce([](std::unique_ptr<Flag>) {}, std::make_unique<Flag>(&destroyed)),
      Seconds(10)));
  EXPECT_TRUE(runner->RunsTasksInCurrentSequence());
  queue.reset();
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(runner->PostTask(FROM_HERE, Record("late")));
  RunLoop().RunUntilIdle();
  EXPECT_TRUE(log_.empty());
}

TEST_F(SequenceManagerTest, DefaultTaskRunnerAndPostsFromOtherThreads) {
  TaskQueue::Handle queue = CreateQueue("q", TaskQueue::kNormalPriority);
  manager_->SetDefaultTaskRunner(queue->task_runner());
  EXPECT_EQ(SingleThreadTaskRunner::GetCurrentDefault(), queue->task_runner());
  EXPECT_EQ(SequencedTaskRunner::GetCurrentDefault(), queue->task_runner());

  // Each poster's tasks stay in its order; the last task quits the loop.
  constexpr int kPerThread = 200;
  std::vector<int> seen_a, seen_b;
  RunLoop run_loop;
  auto runner = queue->task_runner();
  std::thread a([&] {
    EXPECT_FALSE(runner->RunsTasksInCurrentSequence());
    for (int i = 0; i < kPerThread; ++i)
      runner->PostTask(FROM_HERE, BindLambdaForTesting([&seen_a, i] { seen_a.push_back(i); }));
  });
  std::thread b([&] {
    for (int i = 0; i < kPerThread; ++i)
      runner->PostTask(FROM_HERE, BindLambdaForTesting([&seen_b, i] { seen_b.push_back(i); }));
  });
  a.join();
  b.join();
  runner->PostTask(FROM_HERE, run_loop.QuitClosure());
  run_loop.Run();
  ASSERT_EQ(seen_a.size(), size_t{kPerThread});
  ASSERT_EQ(seen_b.size(), size_t{kPerThread});
  for (int i = 0; i < kPerThread; ++i) {
    EXPECT_EQ(seen_a[i], i);
    EXPECT_EQ(seen_b[i], i);
  }
}

TEST_F(SequenceManagerTest, RunWaitsForAPostFromAnotherThread) {
  TaskQueue::Handle queue = CreateQueue("q", TaskQueue::kNormalPriority);
  manager_->SetDefaultTaskRunner(queue->task_runner());
  RunLoop run_loop;
  bool ran = false;
  std::thread poster([&, runner = queue->task_runner(), quit = run_loop.QuitClosure()] {
    runner->PostTask(FROM_HERE, BindLambdaForTesting([&] { ran = true; }));
    quit.Run();  // Hops to the loop's thread.
  });
  run_loop.Run();
  poster.join();
  EXPECT_TRUE(ran);
}

TEST_F(SequenceManagerTest, IdleCallbackRunsWhenNothingIsReady) {
  TaskQueue::Handle queue = CreateQueue("q", TaskQueue::kNormalPriority);
  queue->task_runner()->PostTask(FROM_HERE, Record("task 1"));
  queue->task_runner()->PostTask(FROM_HERE, Record("task 2"));
  queue->task_runner()->PostDelayedTask(FROM_HERE, Record("later"), Seconds(1));
  manager_->RegisterOnNextIdleCallback(BindLambdaForTesting([&] {
    log_.push_back("idle");
    EXPECT_FALSE(manager_->HasImmediateWork());
  }));
  EXPECT_TRUE(manager_->HasImmediateWork());
  RunLoop().RunUntilIdle();
  EXPECT_EQ(log_, (Strings{"task 1", "task 2", "idle"}));
}

TEST_F(SequenceManagerTest, DestroyingTheManagerClosesItsQueues) {
  TaskQueue::Handle queue = CreateQueue("q", TaskQueue::kNormalPriority);
  auto runner = queue->task_runner();
  EXPECT_TRUE(runner->PostTask(FROM_HERE, Record("never")));
  manager_.reset();
  EXPECT_FALSE(runner->PostTask(FROM_HERE, Record("late")));
  EXPECT_FALSE(runner->RunsTasksInCurrentSequence());
  queue.reset();  // A handle may outlive its manager.
  EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace sequence_manager
}  // namespace base
