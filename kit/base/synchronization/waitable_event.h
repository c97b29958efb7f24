// Copyright Orvo Studio authors.
#ifndef BASE_SYNCHRONIZATION_WAITABLE_EVENT_H_
#define BASE_SYNCHRONIZATION_WAITABLE_EVENT_H_

// An event that threads wait for and another signals.
//
// A MANUAL reset event stays signalled until Reset(): every waiter returns.
// An AUTOMATIC reset event wakes exactly one waiter per Signal() and returns
// to not-signalled when that waiter (or an IsSignaled() check) consumes it;
// signalling it with nobody waiting leaves it signalled for the next waiter.
//
// Threading: every method from any thread. Ownership: the event may be
// destroyed as soon as the waiter it woke returns, even while Signal() is
// still returning on another thread (the shared state is reference counted).
//
//   base::WaitableEvent done;
//   runner->PostTask(FROM_HERE, base::BindOnce(&Work, &done));
//   done.Wait();

#include <cstddef>

#include "base/memory/ref_counted.h"
#include "base/time/time.h"

namespace base {

class WaitableEvent {
 public:
  enum class ResetPolicy { MANUAL, AUTOMATIC };
  enum class InitialState { SIGNALED, NOT_SIGNALED };

  explicit WaitableEvent(ResetPolicy reset_policy = ResetPolicy::MANUAL,
                         InitialState initial_state = InitialState::NOT_SIGNALED);
  WaitableEvent(const WaitableEvent&) = delete;
  WaitableEvent& operator=(const WaitableEvent&) = delete;
  ~WaitableEvent();

  void Reset();
  void Signal();
  // Whether the event is signalled; for an AUTOMATIC event a true answer
  // consumes the signal.
  bool IsSignaled();
  void Wait();
  // Waits at most `wait_delta` (real time); true when signalled in time.
  bool TimedWait(TimeDelta wait_delta);

  // Waits until one of `waitables` is signalled and returns its index; when
  // several are, the lowest index. Consumes that one signal only. `count` must
  // be at least 1 and the events distinct.
  static size_t WaitMany(WaitableEvent** waitables, size_t count);

  class Waiter;
  class Kernel;

 private:
  scoped_refptr<Kernel> kernel_;
};

}  // namespace base

#endif  // BASE_SYNCHRONIZATION_WAITABLE_EVENT_H_
