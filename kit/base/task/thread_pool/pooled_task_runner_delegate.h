// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_POOLED_TASK_RUNNER_DELEGATE_H_
#define BASE_TASK_THREAD_POOL_POOLED_TASK_RUNNER_DELEGATE_H_

#include "base/functional/callback.h"
#include "base/location.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/thread_pool/task.h"
#include "base/time/time.h"

namespace base::internal {

class Sequence;
class ThreadGroup;

// What the pool's task runners post through: the live thread pool.
//
// A runner may outlive its pool (a test keeps one in a global, a late
// DeleteSoon); posting through it then fails instead of reaching a destroyed
// pool. Only one delegate is live at a time: constructing one makes it the
// live one, destroying the live one leaves none.
//
// Threading: PostTaskWithSequence() from any thread.
class PooledTaskRunnerDelegate {
 public:
  PooledTaskRunnerDelegate(const PooledTaskRunnerDelegate&) = delete;
  PooledTaskRunnerDelegate& operator=(const PooledTaskRunnerDelegate&) = delete;

  // True when `delegate` is the live delegate.
  static bool MatchesCurrentDelegate(const PooledTaskRunnerDelegate* delegate);

  // Posts `task` (built by MakeTask()) to `sequence`, on `thread_group` when
  // given, else on the group the sequence's traits choose. False (and `task`
  // destroyed) when it can never run.
  virtual bool PostTaskWithSequence(Task task, scoped_refptr<Sequence> sequence,
                                    ThreadGroup* thread_group) = 0;

  // A task stamped with the pool clock's current time.
  virtual Task MakeTask(const Location& from_here, OnceClosure closure, TimeDelta delay) = 0;

 protected:
  PooledTaskRunnerDelegate();
  virtual ~PooledTaskRunnerDelegate();
  // Stops runners from reaching this delegate. Called first thing by the
  // destructor of the implementation, before its parts go away.
  void UnregisterDelegate();
};

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_POOLED_TASK_RUNNER_DELEGATE_H_
