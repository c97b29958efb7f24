// Copyright Orvo Studio authors.
#ifndef BASE_TIMER_DEADLINE_TIMER_H_
#define BASE_TIMER_DEADLINE_TIMER_H_

// A one-shot timer that fires at an absolute TimeTicks deadline (on its
// clock) rather than after a delay; a deadline in the past fires as soon as
// the sequence runs it. Otherwise as OneShotTimer (Stop, destruction, clock,
// sequence).
// Threading: one sequence (checked).

#include "base/timer/timer.h"

namespace base {

class DeadlineTimer : public internal::TimerBase {
 public:
  DeadlineTimer() : DeadlineTimer(nullptr) {}
  explicit DeadlineTimer(const TickClock* tick_clock) : TimerBase(tick_clock) {}
  ~DeadlineTimer() override;

  // Replaces a running task and deadline. TimeTicks::Max() never fires.
  void Start(const Location& posted_from, TimeTicks deadline, OnceClosure user_task);

 private:
  void RunUserTask() override;
  void OnStop() override { user_task_.Reset(); }

  OnceClosure user_task_;
};

}  // namespace base

#endif  // BASE_TIMER_DEADLINE_TIMER_H_
