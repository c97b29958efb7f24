// Copyright Orvo Studio authors.
#ifndef BASE_SYNCHRONIZATION_LOCK_H_
#define BASE_SYNCHRONIZATION_LOCK_H_

// A non-recursive mutual-exclusion lock, with scoped helpers:
//
//   base::AutoLock hold(lock_);      // acquires, releases at scope end
//   base::AutoUnlock release(lock_); // the reverse, inside an AutoLock scope
//
// Guarantees: Acquire() blocks until the lock is free; acquiring a lock the
// thread already holds is a bug (a check stops the process in builds with
// DCHECKs, like AssertAcquired() on a lock the thread does not hold).
// Threading: any thread; the thread that acquired must release.

#include <pthread.h>

#include <atomic>

#include "base/check.h"

namespace base {

class ConditionVariable;

class Lock {
 public:
  Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  ~Lock();

  void Acquire();
  void Release();
  // Takes the lock only if it is free; true when taken.
  bool Try();

  // Stops the process (DCHECK builds) unless the calling thread holds this.
  void AssertAcquired() const;
  void AssertNotHeld() const;

 private:
  friend class ConditionVariable;

  // The holder is tracked so that misuse shows up as a clear check failure
  // rather than a deadlock or undefined behaviour.
  void CheckHeldAndUnmark();
  void CheckUnheldAndMark();

  pthread_mutex_t native_handle_;
#if DCHECK_IS_ON()
  std::atomic<pthread_t> owner_{0};
  std::atomic<bool> held_{false};
#endif
};

// Holds `lock` for its own lifetime.
class AutoLock {
 public:
  explicit AutoLock(Lock& lock) : lock_(lock) { lock_.Acquire(); }
  AutoLock(const AutoLock&) = delete;
  AutoLock& operator=(const AutoLock&) = delete;
  ~AutoLock() {
    lock_.AssertAcquired();
    lock_.Release();
  }

 private:
  Lock& lock_;
};

// Releases an acquired `lock` for its own lifetime, then takes it back.
class AutoUnlock {
 public:
  explicit AutoUnlock(Lock& lock) : lock_(lock) {
    lock_.AssertAcquired();
    lock_.Release();
  }
  AutoUnlock(const AutoUnlock&) = delete;
  AutoUnlock& operator=(const AutoUnlock&) = delete;
  ~AutoUnlock() { lock_.Acquire(); }

 private:
  Lock& lock_;
};

// Like AutoLock when `lock` is non-null; does nothing otherwise.
class AutoLockMaybe {
 public:
  explicit AutoLockMaybe(Lock* lock) : lock_(lock) {
    if (lock_) lock_->Acquire();
  }
  AutoLockMaybe(const AutoLockMaybe&) = delete;
  AutoLockMaybe& operator=(const AutoLockMaybe&) = delete;
  ~AutoLockMaybe() {
    if (lock_) lock_->Release();
  }

 private:
  Lock* const lock_;
};

}  // namespace base

#endif  // BASE_SYNCHRONIZATION_LOCK_H_
