// Copyright Orvo Studio authors.
#ifndef BASE_SYNCHRONIZATION_CONDITION_VARIABLE_H_
#define BASE_SYNCHRONIZATION_CONDITION_VARIABLE_H_

// A condition variable bound to one Lock. Wait() releases the lock while
// waiting and holds it again on return; wake-ups may be spurious, so wait in
// a loop on the condition:
//
//   base::AutoLock hold(lock_);
//   while (queue_.empty()) cv_.Wait();
//
// Threading: Wait and TimedWait with the user lock held; Signal and Broadcast
// from any thread, with or without it. Ownership: borrows the lock, which
// must outlive this.

#include <pthread.h>

#include "base/synchronization/lock.h"
#include "base/time/time.h"

namespace base {

class ConditionVariable {
 public:
  explicit ConditionVariable(Lock* user_lock);
  ConditionVariable(const ConditionVariable&) = delete;
  ConditionVariable& operator=(const ConditionVariable&) = delete;
  ~ConditionVariable();

  void Wait();
  // Waits at most `max_time` (on the monotonic clock, whatever Now() override
  // is active).
  void TimedWait(const TimeDelta& max_time);
  // Wakes every waiter / one waiter.
  void Broadcast();
  void Signal();

 private:
  pthread_cond_t condition_;
  Lock* const user_lock_;
};

}  // namespace base

#endif  // BASE_SYNCHRONIZATION_CONDITION_VARIABLE_H_
