// Copyright Orvo Studio authors.
#include "base/task/thread_pool/pooled_sequenced_task_runner.h"

#include <utility>

#include "base/check.h"
#include "base/sequence_token.h"
#include "base/task/thread_pool/pooled_task_runner_delegate.h"
#include "base/task/thread_pool/sequence.h"

namespace base::internal {

PooledSequencedTaskRunner::PooledSequencedTaskRunner(const TaskTraits& traits,
                                                     PooledTaskRunnerDelegate* delegate)
    : delegate_(delegate), sequence_(MakeRefCounted<Sequence>(traits)) {}

PooledSequencedTaskRunner::~PooledSequencedTaskRunner() = default;

bool PooledSequencedTaskRunner::PostDelayedTask(const Location& from_here, OnceClosure task,
                                                TimeDelta delay) {
  CHECK(task) << "posting a null task";
  if (!PooledTaskRunnerDelegate::MatchesCurrentDelegate(delegate_)) return false;
  Task pooled_task = delegate_->MakeTask(from_here, std::move(task), delay);
  pooled_task.sequenced_task_runner_ref = this;
  return delegate_->PostTaskWithSequence(std::move(pooled_task), sequence_, nullptr);
}

bool PooledSequencedTaskRunner::PostNonNestableDelayedTask(const Location& from_here,
                                                           OnceClosure task, TimeDelta delay) {
  return PostDelayedTask(from_here, std::move(task), delay);
}

bool PooledSequencedTaskRunner::RunsTasksInCurrentSequence() const {
  return sequence_->token() == SequenceToken::GetForCurrentThread();
}

}  // namespace base::internal
