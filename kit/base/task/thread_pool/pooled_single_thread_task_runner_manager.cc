// Copyright Orvo Studio authors.
#include "base/task/thread_pool/pooled_single_thread_task_runner_manager.h"

#include <algorithm>
#include <utility>

#include "base/check.h"
#include "base/task/thread_pool.h"
#include "base/task/thread_pool/pooled_task_runner_delegate.h"
#include "base/task/thread_pool/sequence.h"
#include "base/task/thread_pool/task_tracker.h"

namespace base::internal {

// One sequence bound to one thread group of a single worker.
class PooledSingleThreadTaskRunnerManager::PooledSingleThreadTaskRunner
    : public SingleThreadTaskRunner {
 public:
  PooledSingleThreadTaskRunner(const TaskTraits& traits, PooledTaskRunnerDelegate* delegate,
                               scoped_refptr<ThreadGroup> group, bool dedicated)
      : delegate_(delegate),
        sequence_(MakeRefCounted<Sequence>(traits)),
        group_(std::move(group)),
        dedicated_(dedicated) {}

  bool PostDelayedTask(const Location& from_here, OnceClosure task, TimeDelta delay) override {
    CHECK(task) << "posting a null task";
    if (!PooledTaskRunnerDelegate::MatchesCurrentDelegate(delegate_)) return false;
    Task pooled_task = delegate_->MakeTask(from_here, std::move(task), delay);
    pooled_task.single_thread_task_runner_ref = this;
    return delegate_->PostTaskWithSequence(std::move(pooled_task), sequence_, group_.get());
  }
  bool PostNonNestableDelayedTask(const Location& from_here, OnceClosure task,
                                  TimeDelta delay) override {
    return PostDelayedTask(from_here, std::move(task), delay);
  }
  // True on the runner's thread, also while it runs another runner's task
  // (a shared thread): what matters to a caller is thread affinity.
  bool RunsTasksInCurrentSequence() const override { return group_->RunsTasksOnCurrentThread(); }

 private:
  ~PooledSingleThreadTaskRunner() override {
    // Every pending task holds a reference to this runner, so nothing is left
    // to run: a dedicated thread can go.
    if (dedicated_) group_->StopWhenIdle();
  }

  PooledTaskRunnerDelegate* const delegate_;
  const scoped_refptr<Sequence> sequence_;
  const scoped_refptr<ThreadGroup> group_;
  const bool dedicated_;
};

PooledSingleThreadTaskRunnerManager::PooledSingleThreadTaskRunnerManager(
    std::string pool_name, TaskTracker* task_tracker, PooledTaskRunnerDelegate* delegate)
    : pool_name_(std::move(pool_name)), task_tracker_(task_tracker), delegate_(delegate) {}

PooledSingleThreadTaskRunnerManager::~PooledSingleThreadTaskRunnerManager() {
  std::vector<scoped_refptr<ThreadGroup>> groups;
  {
    std::lock_guard<std::mutex> lock(lock_);
    CHECK(joined_ || !started_) << "Join() the single-thread runners before destroying them";
    groups.swap(groups_);
    for (auto& by_kind : shared_groups_) {
      for (auto& group : by_kind) group = nullptr;
    }
  }
  for (auto& group : groups) group->DestroyQueuedTasks();
}

void PooledSingleThreadTaskRunnerManager::Start() {
  std::vector<scoped_refptr<ThreadGroup>> groups;
  {
    std::lock_guard<std::mutex> lock(lock_);
    CHECK(!started_);
    started_ = true;
    groups = groups_;
  }
  for (auto& group : groups) group->Start(/*max_tasks=*/1);
}

scoped_refptr<SingleThreadTaskRunner>
PooledSingleThreadTaskRunnerManager::CreateSingleThreadTaskRunner(
    const TaskTraits& traits, SingleThreadTaskRunnerThreadMode thread_mode) {
  const bool background = traits.priority() == TaskPriority::BEST_EFFORT &&
                          traits.thread_policy() == ThreadPolicy::PREFER_BACKGROUND;
  const bool dedicated = thread_mode == SingleThreadTaskRunnerThreadMode::DEDICATED;
  scoped_refptr<ThreadGroup> group;
  bool start_now = false;
  {
    std::lock_guard<std::mutex> lock(lock_);
    ReapStoppedGroupsLocked();
    scoped_refptr<ThreadGroup>* shared_slot =
        dedicated ? nullptr : &shared_groups_[background][traits.may_block()];
    if (shared_slot && *shared_slot) {
      group = *shared_slot;
    } else {
      ThreadGroup::Options options;
      options.thread_name_prefix =
          pool_name_ + (dedicated ? "SingleThreadDedicated" : "SingleThreadShared");
      options.first_thread_index = next_thread_index_++;
      // Moving a blocked task's work to another thread would break the one
      // promise a single-thread runner makes.
      options.compensate_blocking = false;
      options.background = background;
      group = MakeRefCounted<ThreadGroup>(std::move(options), task_tracker_);
      groups_.push_back(group);
      if (shared_slot) *shared_slot = group;
      // After Join() the thread never starts: posted tasks wait until the pool
      // goes and are destroyed then.
      start_now = started_ && !joined_;
    }
  }
  if (start_now) group->Start(/*max_tasks=*/1);
  return MakeRefCounted<PooledSingleThreadTaskRunner>(traits, delegate_, std::move(group),
                                                      dedicated);
}

void PooledSingleThreadTaskRunnerManager::OnCanRunPolicyChanged() {
  std::vector<scoped_refptr<ThreadGroup>> groups;
  {
    std::lock_guard<std::mutex> lock(lock_);
    groups = groups_;
  }
  for (auto& group : groups) group->OnCanRunPolicyChanged();
}

void PooledSingleThreadTaskRunnerManager::Join() {
  std::vector<scoped_refptr<ThreadGroup>> groups;
  {
    std::lock_guard<std::mutex> lock(lock_);
    joined_ = true;
    groups = groups_;
  }
  for (auto& group : groups) group->Join();
}

void PooledSingleThreadTaskRunnerManager::ReapStoppedGroupsLocked() {
  // A stopped group's worker has left for good; joining it does not wait.
  auto stopped = std::partition(groups_.begin(), groups_.end(),
                                [](const scoped_refptr<ThreadGroup>& group) {
                                  return !group->HasStopped();
                                });
  for (auto it = stopped; it != groups_.end(); ++it) (*it)->Join();
  groups_.erase(stopped, groups_.end());
}

}  // namespace base::internal
