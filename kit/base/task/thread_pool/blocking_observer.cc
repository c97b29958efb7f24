// Copyright Orvo Studio authors.
#include "base/task/thread_pool/blocking_observer.h"

namespace base::internal {

namespace {
thread_local BlockingObserver* g_blocking_observer = nullptr;
}  // namespace

void SetBlockingObserverForCurrentThread(BlockingObserver* observer) {
  g_blocking_observer = observer;
}

BlockingObserver* GetBlockingObserverForCurrentThread() { return g_blocking_observer; }

}  // namespace base::internal
