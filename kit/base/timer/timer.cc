// Copyright Orvo Studio authors.
#include "base/timer/timer.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"

namespace base {
namespace internal {

TimerBase::TimerBase(const TickClock* tick_clock) : tick_clock_(tick_clock) {
  // Timers are often members of objects made on one sequence and used on
  // another; bind on first use.
  DETACH_FROM_SEQUENCE(sequence_checker_);
}

TimerBase::~TimerBase() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  AbandonScheduledTask();
}

bool TimerBase::IsRunning() const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  return is_running_;
}

void TimerBase::SetTaskRunner(scoped_refptr<SequencedTaskRunner> task_runner) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(!is_running_) << "SetTaskRunner() on a running timer";
  task_runner_ = std::move(task_runner);
}

void TimerBase::Stop() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  is_running_ = false;
  AbandonScheduledTask();
  OnStop();
}

TimeTicks TimerBase::Now() const {
  return tick_clock_ ? tick_clock_->NowTicks() : TimeTicks::Now();
}

void TimerBase::ScheduleAt(const Location& posted_from, TimeTicks run_time) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  AbandonScheduledTask();
  posted_from_ = posted_from;
  desired_run_time_ = run_time;
  is_running_ = true;
  scoped_refptr<SequencedTaskRunner> runner =
      task_runner_ ? task_runner_ : SequencedTaskRunner::GetCurrentDefault();
  const TimeDelta delay = run_time - Now();
  runner->PostDelayedTask(posted_from,
                          BindOnce(&TimerBase::OnScheduledTaskInvoked,
                                   weak_factory_.GetWeakPtr()),
                          delay.is_positive() ? delay : TimeDelta());
}

void TimerBase::AbandonScheduledTask() {
  weak_factory_.InvalidateWeakPtrs();
  desired_run_time_ = TimeTicks();
}

void TimerBase::OnScheduledTaskInvoked() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!is_running_) return;
  // The runner's clock and ours may differ (a timer with its own clock):
  // never run before our own deadline.
  const TimeTicks now = Now();
  if (now < desired_run_time_) {
    ScheduleAt(posted_from_, desired_run_time_);
    return;
  }
  desired_run_time_ = TimeTicks();
  RunUserTask();
  // `this` may be gone.
}

void DelayTimerBase::Reset() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(HasUserTask()) << "Reset() on a timer that has no task (Start() first)";
  ScheduleAt(posted_from_, Now() + delay_);
}

void DelayTimerBase::StartInternal(const Location& posted_from, TimeDelta delay) {
  delay_ = delay;
  ScheduleAt(posted_from, Now() + delay_);
}

RetainingTimerBase::~RetainingTimerBase() = default;

void RetainingTimerBase::Start(const Location& posted_from, TimeDelta delay,
                               RepeatingClosure user_task) {
  CHECK(user_task);
  user_task_ = std::move(user_task);
  StartInternal(posted_from, delay);
}

}  // namespace internal

OneShotTimer::~OneShotTimer() = default;

void OneShotTimer::Start(const Location& posted_from, TimeDelta delay, OnceClosure user_task) {
  CHECK(user_task);
  user_task_ = std::move(user_task);
  StartInternal(posted_from, delay);
}

void OneShotTimer::FireNow() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(IsRunning()) << "FireNow() on a timer that is not running";
  AbandonScheduledTask();
  RunUserTask();
}

void OneShotTimer::RunUserTask() {
  is_running_ = false;
  // Moved out first: the task may destroy or restart this timer.
  OnceClosure task = std::move(user_task_);
  std::move(task).Run();
}

void OneShotTimer::OnStop() {
  user_task_.Reset();
}

void RetainingOneShotTimer::RunUserTask() {
  is_running_ = false;
  RepeatingClosure task = user_task();
  task.Run();
}

void RepeatingTimer::RunUserTask() {
  // Scheduled before running, so the task may Stop() or destroy the timer.
  RepeatingClosure task = user_task();
  ScheduleAt(posted_from_, Now() + delay_);
  task.Run();
}

}  // namespace base
