// Copyright Orvo Studio authors.
#ifndef BASE_TIMER_TIMER_H_
#define BASE_TIMER_TIMER_H_

// Timers that run a task on their sequence after a delay:
//
//   OneShotTimer           once, `delay` after Start(); FireNow() runs it at once.
//   RetainingOneShotTimer  once, but keeps the task so Reset() can run it again.
//   RepeatingTimer         every `delay`, measured from each run (it drifts by
//                          the lateness of each run; see MetronomeTimer for a
//                          fixed grid).
//
// Reset() restarts a timer with its delay counted from now (moving its
// deadline); Stop() cancels it; destroying a timer stops it. The task never
// runs after Stop() or destruction, and a task may destroy its own timer.
//
// Time comes from the TickClock given to the constructor (mock time in
// tests) or TimeTicks::Now(); tasks go to the sequence's current default
// task runner at Start() unless SetTaskRunner() chose another.
// Threading: all methods on one sequence (checked); the task runs there.

#include "base/functional/callback.h"
#include "base/location.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/tick_clock.h"
#include "base/time/time.h"

namespace base {

namespace internal {

// Scheduling shared by the timers: one delayed task at a time, abandoned
// (through a weak pointer) when the timer stops or restarts.
class TimerBase {
 public:
  TimerBase(const TimerBase&) = delete;
  TimerBase& operator=(const TimerBase&) = delete;
  virtual ~TimerBase();

  bool IsRunning() const;
  // Where tasks go; only while the timer is stopped.
  void SetTaskRunner(scoped_refptr<SequencedTaskRunner> task_runner);
  void Stop();
  // When the task is due; null when not running.
  TimeTicks desired_run_time() const { return desired_run_time_; }

 protected:
  explicit TimerBase(const TickClock* tick_clock);

  TimeTicks Now() const;
  // Arms the timer to run OnFired() at `run_time`.
  void ScheduleAt(const Location& posted_from, TimeTicks run_time);
  void AbandonScheduledTask();
  // Runs the user task; `this` may be destroyed by it.
  virtual void RunUserTask() = 0;
  virtual void OnStop() = 0;

  Location posted_from_;
  bool is_running_ = false;
  SEQUENCE_CHECKER(sequence_checker_);

 private:
  void OnScheduledTaskInvoked();

  const TickClock* const tick_clock_;
  scoped_refptr<SequencedTaskRunner> task_runner_;
  TimeTicks desired_run_time_;
  WeakPtrFactory<TimerBase> weak_factory_{this};
};

// A timer that restarts with a fixed delay.
class DelayTimerBase : public TimerBase {
 public:
  // Restarts with the current delay; the task must be set (Start() first).
  void Reset();
  TimeDelta GetCurrentDelay() const { return delay_; }

 protected:
  explicit DelayTimerBase(const TickClock* tick_clock) : TimerBase(tick_clock) {}
  void StartInternal(const Location& posted_from, TimeDelta delay);
  virtual bool HasUserTask() const = 0;

  TimeDelta delay_;
};

// A delay timer that keeps its task after running it, so that Reset() can
// run it again; what happens after a run is up to the subclass.
class RetainingTimerBase : public DelayTimerBase {
 public:
  ~RetainingTimerBase() override;

  void Start(const Location& posted_from, TimeDelta delay, RepeatingClosure user_task);
  template <class Receiver>
  void Start(const Location& posted_from, TimeDelta delay, Receiver* receiver,
             void (Receiver::*method)()) {
    Start(posted_from, delay, BindRepeating(method, Unretained(receiver)));
  }
  const RepeatingClosure& user_task() const { return user_task_; }

 protected:
  explicit RetainingTimerBase(const TickClock* tick_clock) : DelayTimerBase(tick_clock) {}

 private:
  void OnStop() override {}
  bool HasUserTask() const override { return !user_task_.is_null(); }

  RepeatingClosure user_task_;
};

}  // namespace internal

class OneShotTimer : public internal::DelayTimerBase {
 public:
  OneShotTimer() : OneShotTimer(nullptr) {}
  explicit OneShotTimer(const TickClock* tick_clock) : DelayTimerBase(tick_clock) {}
  ~OneShotTimer() override;

  // Replaces a running task.
  void Start(const Location& posted_from, TimeDelta delay, OnceClosure user_task);
  template <class Receiver>
  void Start(const Location& posted_from, TimeDelta delay, Receiver* receiver,
             void (Receiver::*method)()) {
    Start(posted_from, delay, BindOnce(method, Unretained(receiver)));
  }
  // Runs the task now, on this sequence, and stops the timer. Running only.
  void FireNow();

 private:
  void RunUserTask() override;
  void OnStop() override;
  bool HasUserTask() const override { return !user_task_.is_null(); }

  OnceClosure user_task_;
};

class RetainingOneShotTimer : public internal::RetainingTimerBase {
 public:
  RetainingOneShotTimer() : RetainingOneShotTimer(nullptr) {}
  explicit RetainingOneShotTimer(const TickClock* tick_clock) : RetainingTimerBase(tick_clock) {}

 private:
  void RunUserTask() override;
};

class RepeatingTimer : public internal::RetainingTimerBase {
 public:
  RepeatingTimer() : RepeatingTimer(nullptr) {}
  explicit RepeatingTimer(const TickClock* tick_clock) : RetainingTimerBase(tick_clock) {}

 private:
  void RunUserTask() override;
};

}  // namespace base

#endif  // BASE_TIMER_TIMER_H_
