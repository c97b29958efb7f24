// Copyright Orvo Studio authors.
#ifndef BASE_TIMER_METRONOME_TIMER_H_
#define BASE_TIMER_METRONOME_TIMER_H_

// A repeating timer that ticks on a fixed grid, `phase + k * interval`,
// instead of `interval` after each run: a render or capture loop stays on its
// frame boundaries however late individual runs are.
//
// Guarantees: each tick is scheduled on the first grid point strictly after
// the previous run (the first one: strictly after Start()). A tick that the
// sequence only reaches once the next grid point has passed (an overrun of
// the previous run, or a busy thread) is skipped: the timer goes on at the
// next grid point, never runs missed ticks as a backlog. Otherwise as the
// timers of base/timer/timer.h (Stop, Reset, destruction, clock, sequence).
// Threading: one sequence (checked).

#include "base/timer/timer.h"

namespace base {

class MetronomeTimer : public internal::TimerBase {
 public:
  MetronomeTimer() : MetronomeTimer(nullptr) {}
  explicit MetronomeTimer(const TickClock* tick_clock) : TimerBase(tick_clock) {}
  ~MetronomeTimer() override;

  // `interval` must be positive. A null `phase` puts the grid at the clock's
  // origin.
  void Start(const Location& posted_from, TimeDelta interval, RepeatingClosure user_task,
             TimeTicks phase = TimeTicks());
  // Restarts on the same grid from now.
  void Reset();

  TimeDelta interval() const { return interval_; }

 private:
  void RunUserTask() override;
  void OnStop() override {}
  void ScheduleNextTick();

  TimeDelta interval_;
  TimeTicks phase_;
  TimeTicks scheduled_tick_;
  RepeatingClosure user_task_;
};

}  // namespace base

#endif  // BASE_TIMER_METRONOME_TIMER_H_
