// Copyright Orvo Studio authors.
#include "base/task/thread_pool/pooled_parallel_task_runner.h"

#include <utility>

#include "base/check.h"
#include "base/task/thread_pool/pooled_task_runner_delegate.h"
#include "base/task/thread_pool/sequence.h"

namespace base::internal {

PooledParallelTaskRunner::PooledParallelTaskRunner(const TaskTraits& traits,
                                                   PooledTaskRunnerDelegate* delegate)
    : traits_(traits), delegate_(delegate) {}

PooledParallelTaskRunner::~PooledParallelTaskRunner() = default;

bool PooledParallelTaskRunner::PostDelayedTask(const Location& from_here, OnceClosure task,
                                               TimeDelta delay) {
  CHECK(task) << "posting a null task";
  if (!PooledTaskRunnerDelegate::MatchesCurrentDelegate(delegate_)) return false;
  return delegate_->PostTaskWithSequence(delegate_->MakeTask(from_here, std::move(task), delay),
                                         MakeRefCounted<Sequence>(traits_), nullptr);
}

}  // namespace base::internal
