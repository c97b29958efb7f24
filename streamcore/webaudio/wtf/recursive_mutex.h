// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_WTF_RECURSIVE_MUTEX_H_
#define STREAMCORE_WEBAUDIO_WTF_RECURSIVE_MUTEX_H_

// A lock its owner may take again; it is released when the owner has
// unlocked as often as it locked. The engine's graph lock is one.
// Threading: any thread; `lock_depth_` and the owner are only written by the
// thread that holds the platform lock.

#include <atomic>

#include "base/synchronization/lock.h"
#include "base/threading/platform_thread.h"

namespace WTF {

class RecursiveMutex {
 public:
  RecursiveMutex() = default;
  RecursiveMutex(const RecursiveMutex&) = delete;
  RecursiveMutex& operator=(const RecursiveMutex&) = delete;

  void lock();
  // False at once when another thread holds it.
  bool TryLock();
  // Must be held (fatal check).
  void unlock();

  // For callers that acquired the platform lock themselves.
  void UpdateStateAfterLockAcquired(base::PlatformThreadId thread_id);

  bool IsHeldByCurrentThread() const;

 private:
  base::Lock lock_;
  std::atomic<base::PlatformThreadId> owner_{base::kInvalidThreadId};
  unsigned lock_depth_ = 0;
};

}  // namespace WTF

#endif  // STREAMCORE_WEBAUDIO_WTF_RECURSIVE_MUTEX_H_
