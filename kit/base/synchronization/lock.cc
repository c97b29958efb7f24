// Copyright Orvo Studio authors.
#include "base/synchronization/lock.h"

#include <errno.h>
#include <string.h>

namespace base {

Lock::Lock() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
#if DCHECK_IS_ON()
  // Relocking from the owning thread then reports EDEADLK instead of hanging.
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ERRORCHECK);
#endif
  const int rv = pthread_mutex_init(&native_handle_, &attributes);
  CHECK(rv == 0) << "pthread_mutex_init: " << strerror(rv);
  pthread_mutexattr_destroy(&attributes);
}

Lock::~Lock() {
  const int rv = pthread_mutex_destroy(&native_handle_);
  DCHECK(rv == 0) << "a Lock was destroyed while held: " << strerror(rv);
}

void Lock::Acquire() {
  const int rv = pthread_mutex_lock(&native_handle_);
  CHECK(rv == 0) << "Lock::Acquire: " << strerror(rv);
  CheckUnheldAndMark();
}

void Lock::Release() {
  CheckHeldAndUnmark();
  const int rv = pthread_mutex_unlock(&native_handle_);
  CHECK(rv == 0) << "Lock::Release: " << strerror(rv);
}

bool Lock::Try() {
  const int rv = pthread_mutex_trylock(&native_handle_);
  if (rv != 0) {
    DCHECK(rv == EBUSY) << "Lock::Try: " << strerror(rv);
    return false;
  }
  CheckUnheldAndMark();
  return true;
}

void Lock::AssertAcquired() const {
#if DCHECK_IS_ON()
  DCHECK(held_.load(std::memory_order_relaxed) &&
         pthread_equal(owner_.load(std::memory_order_relaxed), pthread_self()))
      << "the calling thread does not hold this lock";
#endif
}

void Lock::AssertNotHeld() const {
#if DCHECK_IS_ON()
  DCHECK(!held_.load(std::memory_order_relaxed) ||
         !pthread_equal(owner_.load(std::memory_order_relaxed), pthread_self()))
      << "the calling thread holds this lock";
#endif
}

void Lock::CheckHeldAndUnmark() {
#if DCHECK_IS_ON()
  AssertAcquired();
  held_.store(false, std::memory_order_relaxed);
#endif
}

void Lock::CheckUnheldAndMark() {
#if DCHECK_IS_ON()
  owner_.store(pthread_self(), std::memory_order_relaxed);
  held_.store(true, std::memory_order_relaxed);
#endif
}

}  // namespace base
