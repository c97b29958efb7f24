// Copyright Orvo Studio authors.
#include "base/test/task_environment.h"

#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/run_loop.h"
#include "base/synchronization/waitable_event.h"
#include "base/task/thread_pool.h"
#include "base/test/bind.h"
#include "base/time/time.h"

namespace base {
namespace test {
namespace {

using Strings = std::vector<std::string>;

class MockTimeTest : public testing::Test {
 protected:
  OnceClosure Record(std::string label) {
    return BindLambdaForTesting([this, label] {
      log_.push_back(label + "@" + std::to_string((TimeTicks::Now() - start_).InMilliseconds()));
    });
  }
  void PostMain(const char* label, TimeDelta delay) {
    task_environment_.GetMainThreadTaskRunner()->PostDelayedTask(FROM_HERE, Record(label), delay);
  }

  TaskEnvironment task_environment_{TaskEnvironment::TimeSource::MOCK_TIME};
  const TimeTicks start_ = TimeTicks::Now();
  Strings log_;
};

TEST_F(MockTimeTest, FastForwardByRunsExactlyTheDueTasksInOrderAndMovesNow) {
  PostMain("c", Milliseconds(30));
  PostMain("a", Milliseconds(10));
  PostMain("b", Milliseconds(10));
  PostMain("d", Milliseconds(31));
  PostMain("now", TimeDelta());
  // A task that posts another one, due inside the same fast-forward.
  task_environment_.GetMainThreadTaskRunner()->PostDelayedTask(
      FROM_HERE, BindLambdaForTesting([&] { PostMain("chained", Milliseconds(5)); }),
      Milliseconds(20));

  struct Step {
    TimeDelta forward;
    Strings expected;
  } steps[] = {
      {Milliseconds(9), {"now@0"}},
      {Milliseconds(1), {"a@10", "b@10"}},
      // Due exactly at the end of the step: run.
      {Milliseconds(20), {"chained@25", "c@30"}},
      {Milliseconds(0), {}},
      {Milliseconds(100), {"d@31"}},
  };
  TimeDelta elapsed;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.forward);
    log_.clear();
    task_environment_.FastForwardBy(step.forward);
    elapsed += step.forward;
    EXPECT_EQ(log_, step.expected);
    EXPECT_EQ(TimeTicks::Now() - start_, elapsed);
    EXPECT_EQ(task_environment_.NowTicks() - start_, elapsed);
  }
  EXPECT_EQ(task_environment_.GetPendingMainThreadTaskCount(), 0u);
}

TEST_F(MockTimeTest, TimeStandsStillUnlessMoved) {
  const Time wall_start = Time::Now();
  PostMain("later", Seconds(5));
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(TimeTicks::Now(), start_);
  EXPECT_EQ(task_environment_.NextMainThreadPendingTaskDelay(), Seconds(5));
  EXPECT_TRUE(task_environment_.NextTaskIsDelayed());

  task_environment_.AdvanceClock(Seconds(2));  // Moves time, runs nothing.
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(Time::Now() - wall_start, Seconds(2));
  EXPECT_EQ(task_environment_.GetMockClock()->Now() - wall_start, Seconds(2));
  EXPECT_EQ(task_environment_.GetMockTickClock()->NowTicks() - start_, Seconds(2));
  EXPECT_EQ(task_environment_.NextMainThreadPendingTaskDelay(), Seconds(3));

  task_environment_.FastForwardUntilNoTasksRemain();
  EXPECT_EQ(log_, (Strings{"later@5000"}));
  EXPECT_EQ(task_environment_.NextMainThreadPendingTaskDelay(), TimeDelta::Max());
}

TEST_F(MockTimeTest, RunLoopRunJumpsToTheNextDelayedTask) {
  RunLoop run_loop;
  task_environment_.GetMainThreadTaskRunner()->PostDelayedTask(FROM_HERE, run_loop.QuitClosure(),
                                                               Hours(1));
  run_loop.Run();
  EXPECT_EQ(TimeTicks::Now() - start_, Hours(1));
}

TEST_F(MockTimeTest, CancelledTasksDoNotCountOrPullTimeForward) {
  struct Target {
    void Hit() { ++hits; }
    int hits = 0;
    WeakPtrFactory<Target> weak_factory{this};
  } target;
  task_environment_.GetMainThreadTaskRunner()->PostDelayedTask(
      FROM_HERE, BindOnce(&Target::Hit, target.weak_factory.GetWeakPtr()), Seconds(1));
  PostMain("kept", Seconds(3));
  EXPECT_EQ(task_environment_.GetPendingMainThreadTaskCount(), 2u);
  target.weak_factory.InvalidateWeakPtrs();
  EXPECT_EQ(task_environment_.GetPendingMainThreadTaskCount(), 1u);
  EXPECT_EQ(task_environment_.NextMainThreadPendingTaskDelay(), Seconds(3));
  task_environment_.FastForwardUntilNoTasksRemain();
  EXPECT_EQ(target.hits, 0);
  EXPECT_EQ(log_, (Strings{"kept@3000"}));
}

TEST_F(MockTimeTest, ThreadPoolDelayedTasksFollowMockTime) {
  std::atomic<int> pool_runs{0};
  ThreadPool::PostDelayedTask(FROM_HERE, BindLambdaForTesting([&] { ++pool_runs; }),
                              Seconds(10));
  PostMain("main 5s", Seconds(5));
  // A pool task that replies to the main thread.
  ThreadPool::PostDelayedTask(FROM_HERE, BindLambdaForTesting([&, runner = task_environment_.GetMainThreadTaskRunner()] {
                                runner->PostTask(FROM_HERE, Record("reply from pool"));
                              }),
                              Seconds(7));
  task_environment_.FastForwardBy(Seconds(9));
  EXPECT_EQ(pool_runs.load(), 0);
  EXPECT_EQ(log_, (Strings{"main 5s@5000", "reply from pool@7000"}));
  task_environment_.FastForwardBy(Seconds(1));
  EXPECT_EQ(pool_runs.load(), 1);
}

TEST(TaskEnvironmentTest, RunUntilIdleWaitsForPingPongBetweenMainAndPool) {
  TaskEnvironment task_environment;
  int round_trips = 0;
  RepeatingClosure ping;
  ping = BindLambdaForTesting([&] {
    if (++round_trips == 5) return;
    ThreadPool::PostTaskAndReply(FROM_HERE, DoNothing(), ping);
  });
  task_environment.GetMainThreadTaskRunner()->PostTask(FROM_HERE, ping);
  task_environment.RunUntilIdle();
  EXPECT_EQ(round_trips, 5);
  EXPECT_TRUE(task_environment.MainThreadIsIdle());
}

TEST(TaskEnvironmentTest, SingleThreadEnvironmentHasNoPoolAndSetsTheDefaultRunner) {
  SingleThreadTaskEnvironment task_environment(TaskEnvironment::MainThreadType::UI);
  EXPECT_EQ(SingleThreadTaskRunner::GetCurrentDefault(),
            task_environment.GetMainThreadTaskRunner());
  bool ran = false;
  SequencedTaskRunner::GetCurrentDefault()->PostTask(FROM_HERE,
                                                     BindLambdaForTesting([&] { ran = true; }));
  task_environment.RunUntilIdle();
  EXPECT_TRUE(ran);
}

TEST(TaskEnvironmentTest, PendingMainThreadTasksAreDestroyedWithTheEnvironment) {
  bool destroyed = false;
  {
    TaskEnvironment task_environment(TaskEnvironment::TimeSource::MOCK_TIME);
    task_environment.GetMainThreadTaskRunner()->PostDelayedTask(
        FROM_HERE,
        BindOnce([](ScopedClosureRunner) {},
                 ScopedClosureRunner(BindLambdaForTesting([&] { destroyed = true; }))),
        Days(1));
  }
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace test
}  // namespace base
