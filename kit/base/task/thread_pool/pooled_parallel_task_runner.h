// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_POOLED_PARALLEL_TASK_RUNNER_H_
#define BASE_TASK_THREAD_POOL_POOLED_PARALLEL_TASK_RUNNER_H_

#include "base/memory/scoped_refptr.h"
#include "base/task/task_runner.h"
#include "base/task/task_traits.h"

namespace base::internal {

class PooledTaskRunnerDelegate;
class Sequence;

// Posts tasks to the pool to run in any order and at the same time, each as
// a sequence of its own (through one parallel Sequence, see sequence.h). No
// current default runner is set while they run.
//
// Threading: any thread. Ownership: refcounted; borrows the delegate, which
// it checks before every use (posting fails once the pool is gone).
class PooledParallelTaskRunner : public TaskRunner {
 public:
  PooledParallelTaskRunner(const TaskTraits& traits, PooledTaskRunnerDelegate* delegate);
  PooledParallelTaskRunner(const PooledParallelTaskRunner&) = delete;
  PooledParallelTaskRunner& operator=(const PooledParallelTaskRunner&) = delete;

  bool PostDelayedTask(const Location& from_here, OnceClosure task, TimeDelta delay) override;

 private:
  ~PooledParallelTaskRunner() override;

  PooledTaskRunnerDelegate* const delegate_;
  const scoped_refptr<Sequence> sequence_;
};

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_POOLED_PARALLEL_TASK_RUNNER_H_
