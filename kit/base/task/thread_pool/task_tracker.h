// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_TASK_TRACKER_H_
#define BASE_TASK_THREAD_POOL_TASK_TRACKER_H_

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "base/functional/callback.h"
#include "base/sequence_token.h"
#include "base/task/task_traits.h"
#include "base/task/thread_pool/task.h"

namespace base::internal {

// Which priorities may start running now (execution fences and shutdown).
enum class CanRunPolicy {
  kAll,
  kForegroundOnly,  // Not BEST_EFFORT.
  kNone,
};

// Decides whether each task may be posted and run as shutdown proceeds, runs
// it in its sequence's context, and counts what is pending for shutdown and
// for flushing.
//
// Shutdown rules: once Shutdown() begins, posting anything but BLOCK_SHUTDOWN
// fails and CONTINUE_ON_SHUTDOWN and SKIP_ON_SHUTDOWN tasks that have not
// started are dropped (destroyed unrun). Shutdown() returns once every
// BLOCK_SHUTDOWN task posted before its end has run and every SKIP_ON_SHUTDOWN
// task that had started has finished; running CONTINUE_ON_SHUTDOWN tasks are
// not waited for. A delayed task never blocks shutdown: its BLOCK_SHUTDOWN is
// read as SKIP_ON_SHUTDOWN.
//
// Threading: all methods may be called from any thread; state is guarded by
// an internal lock. Ownership: owned by the pool, which outlives its workers.
class TaskTracker {
 public:
  TaskTracker();
  TaskTracker(const TaskTracker&) = delete;
  TaskTracker& operator=(const TaskTracker&) = delete;
  ~TaskTracker();

  // The shutdown behaviour that applies to `task` posted with `traits`.
  static TaskShutdownBehavior EffectiveShutdownBehavior(const TaskTraits& traits,
                                                        const Task& task);

  // Before `task` is posted. False means it must not be posted: shutdown has
  // begun (or, for BLOCK_SHUTDOWN, finished).
  [[nodiscard]] bool WillPostTask(const Task& task, const TaskTraits& traits);

  // An undelayed task is about to be queued in its sequence (at posting, or
  // when a delayed task becomes ripe). Counts it for the flush.
  void WillQueueTask();

  // Runs `task`, posted with `traits`, with `token` (its sequence's, or a
  // fresh one for a task of a parallel sequence) and the current default
  // runner set, or drops it when shutdown forbids running it. Either way the
  // task is destroyed before this returns.
  void RunTask(Task task, const TaskTraits& traits, const SequenceToken& token);

  // Begins shutdown (once only); CompleteShutdown() then blocks until it is
  // complete (see above).
  void StartShutdown();
  void CompleteShutdown();
  bool HasShutdownStarted() const;
  bool IsShutdownComplete() const;

  // Blocks until no queued or running undelayed task remains.
  void FlushForTesting();
  // Runs `flush_callback` once no queued or running undelayed task remains:
  // at once on this thread when that is already so, else on the thread that
  // finishes the last one.
  void FlushAsyncForTesting(OnceClosure flush_callback);

  void SetCanRunPolicy(CanRunPolicy policy);
  bool CanRunPriority(TaskPriority priority) const;

 private:
  // Whether the task may run now; counts a running SKIP_ON_SHUTDOWN task as
  // blocking shutdown.
  bool BeforeRunTask(TaskShutdownBehavior behavior);
  void AfterRunTask(TaskShutdownBehavior behavior, bool ran);
  void DecrementBlockShutdownTasksLocked();
  void DidProcessTask();

  std::atomic<CanRunPolicy> can_run_policy_{CanRunPolicy::kAll};

  mutable std::mutex lock_;
  std::condition_variable shutdown_cv_;
  std::condition_variable flush_cv_;
  // Written under lock_; read without it where a stale answer is as good as
  // the one a lock would give a moment earlier (posting, CONTINUE_ON_SHUTDOWN
  // tasks), so that the hot paths of posting take no lock here.
  std::atomic<bool> shutdown_started_{false};
  bool shutdown_complete_ = false;  // Guarded by lock_.
  // BLOCK_SHUTDOWN tasks posted and not yet run, plus SKIP_ON_SHUTDOWN tasks
  // running. Guarded by lock_.
  int num_tasks_blocking_shutdown_ = 0;
  // Undelayed tasks queued and not yet run or dropped. Changed without the
  // lock; its fall to zero is handled under lock_ (flushes wait for it).
  std::atomic<int64_t> num_incomplete_undelayed_tasks_{0};
  std::vector<OnceClosure> flush_callbacks_;  // Guarded by lock_.
};

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_TASK_TRACKER_H_
