// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_POOLED_SEQUENCED_TASK_RUNNER_H_
#define BASE_TASK_THREAD_POOL_POOLED_SEQUENCED_TASK_RUNNER_H_

#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/task_traits.h"

namespace base::internal {

class PooledTaskRunnerDelegate;
class Sequence;

// A sequence of the thread pool: its tasks run one at a time on whichever
// worker is free, in posting order (delayed tasks in order of their due time),
// each with this runner as the current default and the sequence's token set.
// Nestable and non-nestable tasks are the same here: pool workers never nest.
//
// Threading: any thread. Ownership: refcounted; each pending task holds a
// reference. Borrows the delegate and checks it before every use.
class PooledSequencedTaskRunner : public SequencedTaskRunner {
 public:
  PooledSequencedTaskRunner(const TaskTraits& traits, PooledTaskRunnerDelegate* delegate);
  PooledSequencedTaskRunner(const PooledSequencedTaskRunner&) = delete;
  PooledSequencedTaskRunner& operator=(const PooledSequencedTaskRunner&) = delete;

  bool PostDelayedTask(const Location& from_here, OnceClosure task, TimeDelta delay) override;
  bool PostNonNestableDelayedTask(const Location& from_here, OnceClosure task,
                                  TimeDelta delay) override;
  bool RunsTasksInCurrentSequence() const override;

 private:
  ~PooledSequencedTaskRunner() override;

  PooledTaskRunnerDelegate* const delegate_;
  const scoped_refptr<Sequence> sequence_;
};

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_POOLED_SEQUENCED_TASK_RUNNER_H_
