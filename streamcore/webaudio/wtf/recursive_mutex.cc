// Copyright Orvo Studio authors.
#include "streamcore/webaudio/wtf/recursive_mutex.h"

#include "base/check.h"
#include "streamcore/webaudio/wtf/wtf.h"

namespace WTF {

void RecursiveMutex::lock() {
  const base::PlatformThreadId me = CurrentThread();
  if (owner_.load(std::memory_order_relaxed) != me) {
    lock_.Acquire();
  }
  UpdateStateAfterLockAcquired(me);
}

bool RecursiveMutex::TryLock() {
  const base::PlatformThreadId me = CurrentThread();
  if (owner_.load(std::memory_order_relaxed) != me && !lock_.Try()) {
    return false;
  }
  UpdateStateAfterLockAcquired(me);
  return true;
}

void RecursiveMutex::unlock() {
  CHECK(lock_depth_ > 0u) << "lock_depth_ > 0u";
  CHECK(owner_.load(std::memory_order_relaxed) == CurrentThread());
  if (--lock_depth_ == 0) {
    owner_.store(base::kInvalidThreadId, std::memory_order_relaxed);
    lock_.Release();
  }
}

void RecursiveMutex::UpdateStateAfterLockAcquired(base::PlatformThreadId thread_id) {
  ++lock_depth_;
  owner_.store(thread_id, std::memory_order_relaxed);
}

bool RecursiveMutex::IsHeldByCurrentThread() const {
  return owner_.load(std::memory_order_relaxed) == CurrentThread();
}

}  // namespace WTF
