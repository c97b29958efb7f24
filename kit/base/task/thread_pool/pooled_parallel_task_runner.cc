// Copyright Orvo Studio authors.
#include "base/task/thread_pool/pooled_parallel_task_runner.h"

#include <utility>

#include "base/check.h"
#include "base/task/thread_pool/pooled_task_runner_delegate.h"
#include "base/task/thread_pool/sequence.h"

namespace base::internal {

PooledParallelTaskRunner::PooledParallelTaskRunner(const TaskTraits& traits,
                                                   PooledTaskRunnerDelegate* delegate)
    : delegate_(delegate),
      sequence_(MakeRefCounted<Sequence>(traits, Sequence::Kind::kParallel)) {}

PooledParallelTaskRunner::~PooledParallelTaskRunner() = default;

bool PooledParallelTaskRunner::PostDelayedTask(const Location& from_here, OnceClosure task,
                                               TimeDelta delay) {
  CHECK(task) << "posting a null task";
  if (!PooledTaskRunnerDelegate::MatchesCurrentDelegate(delegate_)) return false;
  return delegate_->PostTaskWithSequence(delegate_->MakeTask(from_here, std::move(task), delay),
                                         sequence_, nullptr);
}

}  // namespace base::internal
