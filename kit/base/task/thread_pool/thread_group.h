// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_THREAD_GROUP_H_
#define BASE_TASK_THREAD_POOL_THREAD_GROUP_H_

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/task/thread_pool/blocking_observer.h"
#include "base/task/thread_pool/priority_queue.h"
#include "base/task/thread_pool/sequence.h"

namespace base::internal {

class TaskTracker;

// A set of worker threads that run the tasks of the sequences pushed to it,
// highest priority first, at most `max_tasks` (given to Start()) at a time.
// Worker N is named `thread_name_prefix` followed by `first_thread_index + N`.
//
// Guarantees: a sequence runs on one worker at a time (see Sequence); the
// tasks of a parallel sequence run on as many workers as are free. Queued
// work never waits while a worker sleeps: a worker is woken unless one that
// runs no task is awake (looking for work, waiting for the lock, or watching
// the queue for up to 50 us before it sleeps, at most two at a time), and
// the woken worker passes the wake-up on when it leaves work queued. While a
// task blocks inside a ScopedBlockingCall the group allows one more task to
// run and starts a worker for it if none is idle; the surplus worker leaves
// once the blocked one is back and it finds nothing to do. Groups made with
// `compensate_blocking` false (single-thread runners) never grow.
//
// Every worker of the base count starts with Start() and stays until Join();
// idle workers are not reclaimed after a quiet period yet, and a MAY_BLOCK
// scope is compensated at once rather than after a grace period.
//
// Threading: any thread may push work; state is guarded by an internal lock.
// Ownership: shared by the pool (or the single-thread runner manager) and,
// for single-thread groups, by their runners. Join() must have returned
// before the last reference goes; the workers use the group until then.
class ThreadGroup : public RefCountedThreadSafe<ThreadGroup>, public BlockingObserver {
 public:
  struct Options {
    std::string thread_name_prefix;
    int first_thread_index = 0;
    bool compensate_blocking = true;
    // Workers ask the OS for a lower priority (BEST_EFFORT work).
    bool background = false;
  };

  ThreadGroup(Options options, TaskTracker* task_tracker);
  ThreadGroup(const ThreadGroup&) = delete;
  ThreadGroup& operator=(const ThreadGroup&) = delete;

  // Starts `max_tasks` workers. Sequences pushed before run from then on.
  void Start(size_t max_tasks);

  // `sequence` just became ready (Sequence::PushTask() returned true).
  void PushSequence(scoped_refptr<Sequence> sequence);

  // Which priorities may run changed (execution fences): re-examine the queue.
  void OnCanRunPolicyChanged();

  // The workers leave once nothing is queued or running; Join() then returns
  // at once. For a dedicated single-thread group whose runner is gone.
  void StopWhenIdle();
  // True once StopWhenIdle() took effect and every worker left.
  bool HasStopped() const;

  // Makes the workers leave after their current task and joins them. Queued
  // tasks stay queued (see DestroyQueuedTasks()). Never from a worker of this
  // group.
  void Join();

  // After Join(): destroys the tasks still queued, breaking the cycle between
  // a queued task and the runner that posted it.
  void DestroyQueuedTasks();

  // The base count given to Start() (0 before).
  size_t max_tasks() const;
  // True on a worker of this group.
  bool RunsTasksOnCurrentThread() const;

  // BlockingObserver:
  void BlockingStarted(BlockingType blocking_type) override;
  void BlockingTypeUpgraded() override;
  void BlockingEnded() override;

 private:
  friend class RefCountedThreadSafe<ThreadGroup>;
  ~ThreadGroup() override;

  void RunWorker(std::string name);
  // What a worker runs next: a sequence to take one task from, or a task
  // already taken from a parallel sequence (which is queued again at once
  // when it holds more). Neither means leave.
  struct Work {
    scoped_refptr<Sequence> sequence;
    std::optional<Task> parallel_task;
    TaskTraits parallel_traits;
  };
  // Blocks until there is work this worker may run. `finished_task`: the
  // worker ran a task since it last asked; `requeue`: that task's sequence,
  // which has more work.
  Work GetWork(scoped_refptr<Sequence> requeue, bool finished_task);
  size_t MaxTasksLocked() const;
  void PushLocked(scoped_refptr<Sequence> sequence);
  // Returns true when the caller must notify one waiting worker; may instead
  // start a worker.
  [[nodiscard]] bool WakeUpOneWorkerLocked();
  void StartWorkerLocked();
  void JoinRetiredWorkersLocked();

  const Options options_;
  TaskTracker* const task_tracker_;

  mutable std::mutex lock_;
  std::condition_variable work_cv_;
  PriorityQueue queue_;               // Guarded by lock_.
  bool started_ = false;              // Guarded by lock_.
  size_t max_tasks_ = 0;              // Guarded by lock_.
  bool should_exit_ = false;          // Guarded by lock_.
  bool stop_when_idle_ = false;       // Guarded by lock_.
  size_t num_workers_ = 0;            // Live workers. Guarded by lock_.
  size_t num_idle_workers_ = 0;       // Waiting in GetWork(). Guarded by lock_.
  size_t num_wakeups_pending_ = 0;    // Notified, not yet awake. Guarded by lock_.
  size_t num_spinning_workers_ = 0;   // Watching queued_hint_. Guarded by lock_.
  // Workers that finished a task and wait for lock_ to account for it; read
  // under lock_, changed around taking it.
  std::atomic<size_t> num_returning_workers_{0};
  // queue_.size() as last set under lock_, read without it by a worker
  // watching for work before it sleeps; a stale value only ends the watch
  // early or late.
  std::atomic<size_t> queued_hint_{0};
  size_t num_running_tasks_ = 0;      // Guarded by lock_.
  size_t num_blocked_tasks_ = 0;      // Inside a ScopedBlockingCall. Guarded by lock_.
  int next_thread_index_ = 0;         // Guarded by lock_.
  std::map<int, std::thread> threads_;  // Not yet joined. Guarded by lock_.
  // Workers that left (surplus after blocking) and only wait to be joined.
  std::vector<int> retired_;          // Guarded by lock_.
};

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_THREAD_GROUP_H_
