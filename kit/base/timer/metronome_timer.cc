// Copyright Orvo Studio authors.
#include "base/timer/metronome_timer.h"

#include <utility>

#include "base/check.h"

namespace base {

MetronomeTimer::~MetronomeTimer() = default;

void MetronomeTimer::Start(const Location& posted_from, TimeDelta interval,
                           RepeatingClosure user_task, TimeTicks phase) {
  CHECK(interval.is_positive() && !interval.is_inf())
      << "a MetronomeTimer needs a positive, finite interval";
  CHECK(user_task);
  interval_ = interval;
  phase_ = phase;
  user_task_ = std::move(user_task);
  posted_from_ = posted_from;
  ScheduleNextTick();
}

void MetronomeTimer::Reset() {
  CHECK(user_task_) << "Reset() on a MetronomeTimer that was never started";
  ScheduleNextTick();
}

void MetronomeTimer::ScheduleNextTick() {
  const TimeTicks now = Now();
  TimeTicks next = now.SnappedToNextTick(phase_, interval_);
  // On a grid point already: that tick is now or has just run.
  if (next == now) next += interval_;
  scheduled_tick_ = next;
  ScheduleAt(posted_from_, next);
}

void MetronomeTimer::RunUserTask() {
  // Reached only after the next grid point: this tick was missed.
  if (Now() >= scheduled_tick_ + interval_) {
    ScheduleNextTick();
    return;
  }
  // The next tick is counted from the actual time of this run, so ticks
  // missed while the task runs are dropped too.
  RepeatingClosure task = user_task_;
  ScheduleNextTick();
  task.Run();
}

}  // namespace base
