// Copyright Orvo Studio authors.
#include "base/timer/timer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/test/bind.h"
#include "base/test/simple_test_tick_clock.h"
#include "base/test/task_environment.h"
#include "base/timer/deadline_timer.h"
#include "base/timer/metronome_timer.h"

namespace base {
namespace {

class TimerTest : public testing::Test {
 protected:
  // Milliseconds since the test began, at each run.
  RepeatingClosure Record() {
    return BindLambdaForTesting(
        [this] { runs_.push_back((TimeTicks::Now() - start_).InMilliseconds()); });
  }

  test::SingleThreadTaskEnvironment task_environment_{test::TaskEnvironment::TimeSource::MOCK_TIME};
  const TimeTicks start_ = TimeTicks::Now();
  std::vector<int64_t> runs_;
};

TEST_F(TimerTest, OneShotFiresOnceAfterItsDelay) {
  OneShotTimer timer;
  timer.Start(FROM_HERE, Milliseconds(100), Record());
  EXPECT_TRUE(timer.IsRunning());
  EXPECT_EQ(timer.desired_run_time() - start_, Milliseconds(100));
  task_environment_.FastForwardBy(Milliseconds(99));
  EXPECT_TRUE(runs_.empty());
  task_environment_.FastForwardBy(Seconds(10));
  EXPECT_EQ(runs_, (std::vector<int64_t>{100}));
  EXPECT_FALSE(timer.IsRunning());
}

TEST_F(TimerTest, ResetMovesTheDeadline) {
  struct Case {
    const char* name;
    std::vector<int64_t> reset_at_ms;
    int64_t expected_run_ms;
  } cases[] = {
      {"no reset", {}, 100},
      {"one reset", {60}, 160},
      {"repeated resets", {30, 90, 150}, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs_.clear();
    const TimeTicks case_start = TimeTicks::Now();
    OneShotTimer timer;
    timer.Start(FROM_HERE, Milliseconds(100),
                BindLambdaForTesting([&] {
                  runs_.push_back((TimeTicks::Now() - case_start).InMilliseconds());
                }));
    int64_t now_ms = 0;
    for (int64_t reset_ms : c.reset_at_ms) {
      task_environment_.FastForwardBy(Milliseconds(reset_ms - now_ms));
      now_ms = reset_ms;
      timer.Reset();
      EXPECT_EQ(timer.desired_run_time() - case_start, Milliseconds(reset_ms + 100));
    }
    task_environment_.FastForwardUntilNoTasksRemain();
    EXPECT_EQ(runs_, (std::vector<int64_t>{c.expected_run_ms}));
  }
}

TEST_F(TimerTest, StopAndDestructionCancel) {
  {
    OneShotTimer stopped;
    stopped.Start(FROM_HERE, Milliseconds(10), Record());
    stopped.Stop();
    EXPECT_FALSE(stopped.IsRunning());
    OneShotTimer destroyed;
    destroyed.Start(FROM_HERE, Milliseconds(10), Record());
  }
  task_environment_.FastForwardBy(Seconds(1));
  EXPECT_TRUE(runs_.empty());
}

TEST_F(TimerTest, FireNowRunsAtOnceAndStops) {
  OneShotTimer timer;
  timer.Start(FROM_HERE, Seconds(5), Record());
  timer.FireNow();
  EXPECT_EQ(runs_, (std::vector<int64_t>{0}));
  EXPECT_FALSE(timer.IsRunning());
  task_environment_.FastForwardBy(Seconds(10));
  EXPECT_EQ(runs_.size(), 1u);
}

TEST_F(TimerTest, RetainingOneShotCanRunAgainAfterReset) {
  RetainingOneShotTimer timer;
  timer.Start(FROM_HERE, Milliseconds(50), Record());
  task_environment_.FastForwardBy(Milliseconds(50));
  EXPECT_FALSE(timer.IsRunning());
  timer.Reset();
  task_environment_.FastForwardBy(Milliseconds(100));
  EXPECT_EQ(runs_, (std::vector<int64_t>{50, 100}));
}

TEST_F(TimerTest, RepeatingTimerRunsEveryDelayUntilStoppedByItsTask) {
  RepeatingTimer timer;
  timer.Start(FROM_HERE, Milliseconds(30), BindLambdaForTesting([&] {
                runs_.push_back((TimeTicks::Now() - start_).InMilliseconds());
                if (runs_.size() == 4) timer.Stop();
              }));
  task_environment_.FastForwardBy(Seconds(1));
  EXPECT_EQ(runs_, (std::vector<int64_t>{30, 60, 90, 120}));
}

TEST_F(TimerTest, ATaskMayDestroyItsTimer) {
  auto timer = std::make_unique<RepeatingTimer>();
  timer->Start(FROM_HERE, Milliseconds(10), BindLambdaForTesting([&] {
                 runs_.push_back(1);
                 timer.reset();
               }));
  task_environment_.FastForwardBy(Seconds(1));
  EXPECT_EQ(runs_.size(), 1u);
}

TEST_F(TimerTest, MetronomeTicksOnItsGridAndSkipsTicksMissedByAnOverrun) {
  MetronomeTimer timer;
  const TimeDelta interval = Milliseconds(10);
  // Grid: 5, 15, 25, ... ms after the start.
  int ticks = 0;
  timer.Start(FROM_HERE, interval, BindLambdaForTesting([&] {
                runs_.push_back((TimeTicks::Now() - start_).InMilliseconds());
                // The second tick overruns by two and a half intervals.
                if (++ticks == 2) task_environment_.AdvanceClock(Milliseconds(25));
              }),
              start_ + Milliseconds(5));
  task_environment_.FastForwardBy(Milliseconds(76));
  // 15 ran until 40: 25 and 35 are skipped, no backlog; then on the grid again.
  EXPECT_EQ(runs_, (std::vector<int64_t>{5, 15, 45, 55, 65, 75}));
  EXPECT_EQ(timer.desired_run_time() - start_, Milliseconds(85));

  // Reset keeps the grid.
  task_environment_.AdvanceClock(Milliseconds(3));  // Now 79.
  timer.Reset();
  EXPECT_EQ(timer.desired_run_time() - start_, Milliseconds(85));
  timer.Stop();
  EXPECT_FALSE(timer.IsRunning());
}

TEST_F(TimerTest, MetronomeFirstTickIsStrictlyAfterStart) {
  MetronomeTimer timer;
  timer.Start(FROM_HERE, Milliseconds(10), Record(), start_);
  EXPECT_EQ(timer.desired_run_time() - start_, Milliseconds(10));
}

TEST_F(TimerTest, DeadlineTimerFiresAtItsDeadline) {
  struct Case {
    int64_t deadline_ms;  // Relative to now; negative is in the past.
    int64_t expected_run_ms;
  } cases[] = {{250, 250}, {0, 0}, {-40, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deadline_ms);
    runs_.clear();
    const TimeTicks case_start = TimeTicks::Now();
    DeadlineTimer timer(task_environment_.GetMockTickClock());
    timer.Start(FROM_HERE, case_start + Milliseconds(c.deadline_ms), BindLambdaForTesting([&] {
                  runs_.push_back((TimeTicks::Now() - case_start).InMilliseconds());
                }));
    task_environment_.FastForwardBy(Seconds(1));
    EXPECT_EQ(runs_, (std::vector<int64_t>{c.expected_run_ms}));
  }
  DeadlineTimer never;
  never.Start(FROM_HERE, TimeTicks::Max(), Record());
  EXPECT_TRUE(never.IsRunning());
  runs_.clear();
  task_environment_.FastForwardBy(Days(1));
  EXPECT_TRUE(runs_.empty());
}

TEST_F(TimerTest, TimerWithItsOwnClockWaitsForThatClock) {
  // The task runner's time moves, the timer's own clock does not: the timer
  // re-arms instead of running before its clock says so.
  SimpleTestTickClock clock;
  OneShotTimer timer(&clock);
  timer.Start(FROM_HERE, Milliseconds(100), Record());
  task_environment_.FastForwardBy(Milliseconds(150));
  EXPECT_TRUE(runs_.empty());
  EXPECT_TRUE(timer.IsRunning());
  // Re-armed at 100 for the 100 ms its clock still wanted, i.e. until 200.
  clock.Advance(Milliseconds(100));
  task_environment_.FastForwardBy(Milliseconds(100));
  EXPECT_EQ(runs_, (std::vector<int64_t>{200}));
}

TEST_F(TimerTest, MetronomeSkipsATickTheThreadReachesTooLate) {
  MetronomeTimer timer;
  timer.Start(FROM_HERE, Milliseconds(10), Record(), start_);
  task_environment_.FastForwardBy(Milliseconds(10));
  // Another task keeps the thread busy past the next two grid points.
  task_environment_.GetMainThreadTaskRunner()->PostTask(
      FROM_HERE, BindLambdaForTesting([&] { task_environment_.AdvanceClock(Milliseconds(27)); }));
  task_environment_.RunUntilIdle();
  task_environment_.FastForwardBy(Milliseconds(13));  // To 50.
  EXPECT_EQ(runs_, (std::vector<int64_t>{10, 40, 50}));
}

}  // namespace
}  // namespace base
