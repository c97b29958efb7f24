// Copyright Orvo Studio authors.
#include "base/task/thread_pool/task_tracker.h"

#include <optional>
#include <utility>

#include "base/check.h"
#include "base/check_op.h"
#include "base/sequence_token.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/single_thread_task_runner.h"

namespace base::internal {

TaskTracker::TaskTracker() = default;
TaskTracker::~TaskTracker() = default;

// static
TaskShutdownBehavior TaskTracker::EffectiveShutdownBehavior(const TaskTraits& traits,
                                                            const Task& task) {
  // Shutdown cannot wait for a task that is not due yet: it might be due in
  // an hour.
  if (task.is_delayed() && traits.shutdown_behavior() == TaskShutdownBehavior::BLOCK_SHUTDOWN)
    return TaskShutdownBehavior::SKIP_ON_SHUTDOWN;
  return traits.shutdown_behavior();
}

bool TaskTracker::WillPostTask(const Task& task, const TaskTraits& traits) {
  const TaskShutdownBehavior behavior = EffectiveShutdownBehavior(traits, task);
  if (behavior != TaskShutdownBehavior::BLOCK_SHUTDOWN)
    return !shutdown_started_.load(std::memory_order_acquire);
  std::lock_guard<std::mutex> lock(lock_);
  // Work that must not be lost may still be added while shutdown waits (a
  // BLOCK_SHUTDOWN task finishing a write may post its last step), but not
  // once shutdown has returned: nothing would run it.
  if (shutdown_complete_) return false;
  ++num_tasks_blocking_shutdown_;
  return true;
}

void TaskTracker::WillQueueTask() {
  num_incomplete_undelayed_tasks_.fetch_add(1, std::memory_order_relaxed);
}

void TaskTracker::RunTask(Task task, const TaskTraits& traits, const SequenceToken& token) {
  const TaskShutdownBehavior behavior = EffectiveShutdownBehavior(traits, task);
  const bool can_run = BeforeRunTask(behavior);
  {
    // The context is set even for a dropped task: destroying its closure may
    // destroy objects that belong to the sequence, and they may check that.
    internal::ScopedSetSequenceTokenForCurrentThread token_scope(token);
    std::optional<SingleThreadTaskRunner::CurrentDefaultHandle> single_thread_handle;
    std::optional<SequencedTaskRunner::CurrentDefaultHandle> sequenced_handle;
    if (task.single_thread_task_runner_ref) {
      single_thread_handle.emplace(task.single_thread_task_runner_ref);
    } else if (task.sequenced_task_runner_ref) {
      sequenced_handle.emplace(task.sequenced_task_runner_ref);
    }
    if (can_run) {
      std::move(task.task).Run();
    } else {
      task.task.Reset();
    }
  }
  AfterRunTask(behavior, can_run);
  // Release the runner references before the flush can complete, so that a
  // flushed pool holds no reference the test does not know about.
  task = Task();
  DidProcessTask();
}

bool TaskTracker::BeforeRunTask(TaskShutdownBehavior behavior) {
  switch (behavior) {
    case TaskShutdownBehavior::BLOCK_SHUTDOWN:
      // Counted when it was posted; it runs whatever the shutdown state.
      return true;
    case TaskShutdownBehavior::SKIP_ON_SHUTDOWN: {
      std::lock_guard<std::mutex> lock(lock_);
      if (shutdown_started_) return false;
      // Once started it must finish before shutdown completes.
      ++num_tasks_blocking_shutdown_;
      return true;
    }
    case TaskShutdownBehavior::CONTINUE_ON_SHUTDOWN:
      return !shutdown_started_.load(std::memory_order_acquire);
  }
  NOTREACHED();
}

void TaskTracker::AfterRunTask(TaskShutdownBehavior behavior, bool ran) {
  if (behavior == TaskShutdownBehavior::BLOCK_SHUTDOWN ||
      (behavior == TaskShutdownBehavior::SKIP_ON_SHUTDOWN && ran)) {
    std::lock_guard<std::mutex> lock(lock_);
    DecrementBlockShutdownTasksLocked();
  }
}

void TaskTracker::DecrementBlockShutdownTasksLocked() {
  CHECK_GT(num_tasks_blocking_shutdown_, 0);
  if (--num_tasks_blocking_shutdown_ == 0 && shutdown_started_) shutdown_cv_.notify_all();
}

void TaskTracker::DidProcessTask() {
  std::vector<OnceClosure> callbacks;
  {
    const int64_t before =
        num_incomplete_undelayed_tasks_.fetch_sub(1, std::memory_order_acq_rel);
    CHECK_GT(before, 0);
    if (before != 1) return;
    std::lock_guard<std::mutex> lock(lock_);
    // A task queued since the fall to zero makes this no flush point; its own
    // completion will be one.
    if (num_incomplete_undelayed_tasks_.load(std::memory_order_acquire) != 0) return;
    flush_cv_.notify_all();
    callbacks.swap(flush_callbacks_);
  }
  for (auto& callback : callbacks) std::move(callback).Run();
}

void TaskTracker::StartShutdown() {
  std::lock_guard<std::mutex> lock(lock_);
  CHECK(!shutdown_started_) << "the thread pool is shut down only once";
  shutdown_started_ = true;
}

void TaskTracker::CompleteShutdown() {
  std::unique_lock<std::mutex> lock(lock_);
  CHECK(shutdown_started_);
  shutdown_cv_.wait(lock, [this] { return num_tasks_blocking_shutdown_ == 0; });
  shutdown_complete_ = true;
}

bool TaskTracker::HasShutdownStarted() const {
  std::lock_guard<std::mutex> lock(lock_);
  return shutdown_started_;
}

bool TaskTracker::IsShutdownComplete() const {
  std::lock_guard<std::mutex> lock(lock_);
  return shutdown_complete_;
}

void TaskTracker::FlushForTesting() {
  std::unique_lock<std::mutex> lock(lock_);
  flush_cv_.wait(lock, [this] { return num_incomplete_undelayed_tasks_ == 0; });
}

void TaskTracker::FlushAsyncForTesting(OnceClosure flush_callback) {
  CHECK(flush_callback);
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (num_incomplete_undelayed_tasks_ != 0) {
      flush_callbacks_.push_back(std::move(flush_callback));
      return;
    }
  }
  std::move(flush_callback).Run();
}

void TaskTracker::SetCanRunPolicy(CanRunPolicy policy) {
  can_run_policy_.store(policy, std::memory_order_release);
}

bool TaskTracker::CanRunPriority(TaskPriority priority) const {
  switch (can_run_policy_.load(std::memory_order_acquire)) {
    case CanRunPolicy::kAll:
      return true;
    case CanRunPolicy::kForegroundOnly:
      return priority != TaskPriority::BEST_EFFORT;
    case CanRunPolicy::kNone:
      return false;
  }
  NOTREACHED();
}

}  // namespace base::internal
