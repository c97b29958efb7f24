// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_BLOCKING_OBSERVER_H_
#define BASE_TASK_THREAD_POOL_BLOCKING_OBSERVER_H_

#include "base/threading/scoped_blocking_call.h"

namespace base::internal {

// Told by ScopedBlockingCall when the thread it is installed on starts and
// stops blocking (outermost scopes only). A thread group installs itself on
// its workers to replace a blocked worker.
//
// Threading: called on the thread it is installed on; the observer must
// outlive its installation there.
class BlockingObserver {
 public:
  virtual ~BlockingObserver() = default;
  virtual void BlockingStarted(BlockingType blocking_type) = 0;
  // A MAY_BLOCK scope got a nested WILL_BLOCK scope.
  virtual void BlockingTypeUpgraded() = 0;
  virtual void BlockingEnded() = 0;
};

// Installs `observer` for the calling thread (null clears it).
void SetBlockingObserverForCurrentThread(BlockingObserver* observer);
BlockingObserver* GetBlockingObserverForCurrentThread();

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_BLOCKING_OBSERVER_H_
