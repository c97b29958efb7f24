// Copyright Orvo Studio authors.
#ifndef BASE_MESSAGE_LOOP_MESSAGE_PUMP_H_
#define BASE_MESSAGE_LOOP_MESSAGE_PUMP_H_

// The loop at the bottom of a thread: it asks its Delegate (the sequence
// manager) for work, runs native events (file descriptors), and sleeps until
// the next delayed task is due or someone calls ScheduleWork().
//
// Guarantees: a ScheduleWork() from any thread after the Delegate last
// reported no immediate work makes the pump call DoWork() again; the pump
// never sleeps past NextWorkInfo::delayed_run_time (on the real monotonic
// clock). Run() may nest: Quit() ends the innermost Run() only, once the
// current callback returns.
// Threading: ScheduleWork() from any thread; everything else on the thread
// that runs the pump.

#include <memory>

#include "base/message_loop/message_pump_type.h"
#include "base/time/time.h"

namespace base {

class MessagePump {
 public:
  class Delegate {
   public:
    virtual ~Delegate() = default;

    // When the Delegate next needs DoWork(). A null `delayed_run_time` means
    // now; TimeTicks::Max() means only after ScheduleWork().
    struct NextWorkInfo {
      TimeDelta remaining_delay() const { return delayed_run_time - recent_now; }
      bool is_immediate() const { return delayed_run_time.is_null(); }

      TimeTicks delayed_run_time;
      TimeDelta leeway;
      // The time the Delegate used to compute `delayed_run_time`; null when
      // the work is immediate.
      TimeTicks recent_now;
    };

    // Runs at most a small batch of work and says when to call again.
    virtual NextWorkInfo DoWork() = 0;
    // Called when DoWork() had nothing immediate and native events are
    // drained, before sleeping. Returns true when it made more work
    // (the pump then calls DoWork() instead of sleeping).
    virtual bool DoIdleWork() = 0;
    // Called right before the pump sleeps.
    virtual void BeforeWait() = 0;
  };

  // The epoll pump for `type` (CUSTOM has no default: a check fails).
  static std::unique_ptr<MessagePump> Create(MessagePumpType type);

  MessagePump() = default;
  MessagePump(const MessagePump&) = delete;
  MessagePump& operator=(const MessagePump&) = delete;
  virtual ~MessagePump() = default;

  // Runs until Quit(); may be called again from inside a callback (nesting).
  virtual void Run(Delegate* delegate) = 0;
  // Ends the innermost Run() once the current callback returns.
  virtual void Quit() = 0;
  // Makes the pump call DoWork() soon. Any thread.
  virtual void ScheduleWork() = 0;
  // Tells a sleeping-or-about-to-sleep pump the new time of the next delayed
  // work (the value DoWork() would now return). Pump thread only.
  virtual void ScheduleDelayedWork(const Delegate::NextWorkInfo& next_work_info) = 0;

  // Called once by the sequence manager that binds this pump to the calling
  // thread, before Run().
  virtual void BindToCurrentThread() {}
};

}  // namespace base

#endif  // BASE_MESSAGE_LOOP_MESSAGE_PUMP_H_
