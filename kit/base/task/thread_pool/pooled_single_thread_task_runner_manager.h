// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_POOLED_SINGLE_THREAD_TASK_RUNNER_MANAGER_H_
#define BASE_TASK_THREAD_POOL_POOLED_SINGLE_THREAD_TASK_RUNNER_MANAGER_H_

#include <mutex>
#include <string>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "base/task/single_thread_task_runner.h"
#include "base/task/task_traits.h"
#include "base/task/thread_pool/thread_group.h"

namespace base {
enum class SingleThreadTaskRunnerThreadMode;
}

namespace base::internal {

class PooledTaskRunnerDelegate;
class TaskTracker;

// Makes the pool's single-thread task runners. A DEDICATED runner gets a
// thread of its own, which leaves once the runner is gone and its last task
// ran; SHARED runners of the same kind (foreground or background, may block
// or not) share one thread. Each runner is its own sequence, so a shared
// thread interleaves the tasks of its runners by priority.
//
// Threads are named "<pool>SingleThreadDedicated<N>" or
// "<pool>SingleThreadShared<N>", N counted across the manager.
//
// Threading: any thread. Ownership: owned by the pool; runners share their
// thread group with it and check the delegate before posting.
class PooledSingleThreadTaskRunnerManager {
 public:
  PooledSingleThreadTaskRunnerManager(std::string pool_name, TaskTracker* task_tracker,
                                      PooledTaskRunnerDelegate* delegate);
  PooledSingleThreadTaskRunnerManager(const PooledSingleThreadTaskRunnerManager&) = delete;
  PooledSingleThreadTaskRunnerManager& operator=(const PooledSingleThreadTaskRunnerManager&) =
      delete;
  // Join() first if started. Destroys the tasks still queued.
  ~PooledSingleThreadTaskRunnerManager();

  // Starts the threads of runners made so far; later ones start at once.
  void Start();
  scoped_refptr<SingleThreadTaskRunner> CreateSingleThreadTaskRunner(
      const TaskTraits& traits, SingleThreadTaskRunnerThreadMode thread_mode);
  void OnCanRunPolicyChanged();
  void Join();

 private:
  class PooledSingleThreadTaskRunner;

  // Joins dedicated threads whose runner is gone and which have left.
  void ReapStoppedGroupsLocked();

  const std::string pool_name_;
  TaskTracker* const task_tracker_;
  PooledTaskRunnerDelegate* const delegate_;

  std::mutex lock_;
  bool started_ = false;  // Guarded by lock_.
  bool joined_ = false;   // Guarded by lock_.
  int next_thread_index_ = 0;  // Guarded by lock_.
  // Every group made and not yet reaped, shared ones included.
  std::vector<scoped_refptr<ThreadGroup>> groups_;  // Guarded by lock_.
  // [background][may_block]
  scoped_refptr<ThreadGroup> shared_groups_[2][2];  // Guarded by lock_.
};

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_POOLED_SINGLE_THREAD_TASK_RUNNER_MANAGER_H_
