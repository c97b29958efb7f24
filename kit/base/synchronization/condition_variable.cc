// Copyright Orvo Studio authors.
#include "base/synchronization/condition_variable.h"

#include <errno.h>
#include <string.h>
#include <time.h>

namespace base {

ConditionVariable::ConditionVariable(Lock* user_lock) : user_lock_(user_lock) {
  CHECK(user_lock_);
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
  // Deadlines on the monotonic clock: a wall-clock step must not stretch or
  // cut short a wait.
  pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
  const int rv = pthread_cond_init(&condition_, &attributes);
  CHECK(rv == 0) << "pthread_cond_init: " << strerror(rv);
  pthread_condattr_destroy(&attributes);
}

ConditionVariable::~ConditionVariable() {
  pthread_cond_destroy(&condition_);
}

void ConditionVariable::Wait() {
  user_lock_->CheckHeldAndUnmark();
  const int rv = pthread_cond_wait(&condition_, &user_lock_->native_handle_);
  DCHECK(rv == 0) << strerror(rv);
  user_lock_->CheckUnheldAndMark();
}

void ConditionVariable::TimedWait(const TimeDelta& max_time) {
  if (max_time.is_max()) {
    Wait();
    return;
  }
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const TimeDelta wait = max_time.is_negative() ? TimeDelta() : max_time;
  const timespec deadline = (TimeDelta::FromTimeSpec(now) + wait).ToTimeSpec();
  user_lock_->CheckHeldAndUnmark();
  const int rv = pthread_cond_timedwait(&condition_, &user_lock_->native_handle_, &deadline);
  DCHECK(rv == 0 || rv == ETIMEDOUT) << strerror(rv);
  user_lock_->CheckUnheldAndMark();
}

void ConditionVariable::Broadcast() {
  pthread_cond_broadcast(&condition_);
}

void ConditionVariable::Signal() {
  pthread_cond_signal(&condition_);
}

}  // namespace base
