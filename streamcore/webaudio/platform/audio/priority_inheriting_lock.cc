// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/priority_inheriting_lock.h"

#include "base/check.h"

namespace blink {

PriorityInheritingLock::PriorityInheritingLock() {
  pthread_mutexattr_t attr;
  CHECK(pthread_mutexattr_init(&attr) == 0);
  CHECK(pthread_mutexattr_setprotocol(&attr, PTHREAD_PRIO_INHERIT) == 0);
  CHECK(pthread_mutex_init(&mutex_, &attr) == 0);
  pthread_mutexattr_destroy(&attr);
}

PriorityInheritingLock::~PriorityInheritingLock() {
  pthread_mutex_destroy(&mutex_);
}

void PriorityInheritingLock::Acquire() {
  CHECK(pthread_mutex_lock(&mutex_) == 0);
}

void PriorityInheritingLock::Release() {
  CHECK(pthread_mutex_unlock(&mutex_) == 0);
}

}  // namespace blink
