// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_THREAD_POOL_IMPL_H_
#define BASE_TASK_THREAD_POOL_THREAD_POOL_IMPL_H_

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "base/task/single_thread_task_runner.h"
#include "base/task/task_runner.h"
#include "base/task/task_traits.h"
#include "base/task/thread_pool/delayed_task_manager.h"
#include "base/task/thread_pool/pooled_single_thread_task_runner_manager.h"
#include "base/task/thread_pool/pooled_task_runner_delegate.h"
#include "base/task/thread_pool/sequence.h"
#include "base/task/thread_pool/task_tracker.h"
#include "base/task/thread_pool/thread_group.h"
#include "base/task/thread_pool/thread_pool_instance.h"

namespace base {
enum class SingleThreadTaskRunnerThreadMode;
}

namespace base::internal {

// The thread pool: a foreground and a background thread group, single-thread
// runners, the delayed-task manager and the task tracker that applies the
// shutdown rules. BEST_EFFORT tasks that prefer the background run on the
// background group; everything else on the foreground group.
//
// Threading: see ThreadPoolInstance. Posting and the runner factories work
// from any thread, before Start() too. Ownership: owns all of its parts;
// must have been joined before destruction if it was started.
class ThreadPoolImpl : public ThreadPoolInstance, public PooledTaskRunnerDelegate {
 public:
  // Two: enough that a slow BEST_EFFORT task does not hold up the others,
  // few enough that background work never competes with the user's.
  static constexpr size_t kMaxBestEffortTasks = 2;

  explicit ThreadPoolImpl(std::string_view name);
  ThreadPoolImpl(const ThreadPoolImpl&) = delete;
  ThreadPoolImpl& operator=(const ThreadPoolImpl&) = delete;
  ~ThreadPoolImpl() override;

  // ThreadPoolInstance:
  void Start(const InitParams& init_params) override;
  bool WasStarted() const override;
  void Shutdown() override;
  void FlushForTesting() override;
  void FlushAsyncForTesting(OnceClosure flush_callback) override;
  void JoinForTesting() override;
  size_t GetMaxConcurrentNonBlockedTasksWithTraitsDeprecated(
      const TaskTraits& traits) const override;
  void SetTickClockForTesting(const TickClock* tick_clock) override;
  void ProcessRipeDelayedTasksForTesting() override;
  std::optional<TimeTicks> NextScheduledRunTimeForTesting() const override;

  // Posting, for base::ThreadPool.
  bool PostDelayedTask(const Location& from_here, const TaskTraits& traits, OnceClosure task,
                       TimeDelta delay);
  scoped_refptr<TaskRunner> CreateTaskRunner(const TaskTraits& traits);
  scoped_refptr<SequencedTaskRunner> CreateSequencedTaskRunner(const TaskTraits& traits);
  scoped_refptr<SingleThreadTaskRunner> CreateSingleThreadTaskRunner(
      const TaskTraits& traits, SingleThreadTaskRunnerThreadMode thread_mode);

  // PooledTaskRunnerDelegate:
  bool PostTaskWithSequence(Task task, scoped_refptr<Sequence> sequence,
                            ThreadGroup* thread_group) override;
  Task MakeTask(const Location& from_here, OnceClosure closure, TimeDelta delay) override;

 private:
  ThreadGroup* GetThreadGroupForTraits(const TaskTraits& traits) const;
  // The parallel sequence that runs the tasks posted with `traits` and no
  // runner.
  scoped_refptr<Sequence> ParallelSequenceFor(const TaskTraits& traits);
  // Queues an undelayed (or now ripe) task in its sequence.
  void PostTaskNow(scoped_refptr<Sequence> sequence, scoped_refptr<ThreadGroup> thread_group,
                   Task task);
  void UpdateCanRunPolicy();

  // ThreadPoolInstance:
  void BeginFence() override;
  void EndFence() override;
  void BeginBestEffortFence() override;
  void EndBestEffortFence() override;

  const std::string name_;
  TaskTracker task_tracker_;
  DelayedTaskManager delayed_task_manager_;
  // Created in the constructor with the base count of one; Start() sets the
  // real count before any worker exists.
  scoped_refptr<ThreadGroup> foreground_group_;
  scoped_refptr<ThreadGroup> background_group_;
  PooledSingleThreadTaskRunnerManager single_thread_task_runner_manager_;

  // Tasks posted without a runner go through one parallel sequence per set
  // of traits; the default traits' one is reached without a lock.
  const scoped_refptr<Sequence> default_parallel_sequence_;
  std::mutex parallel_sequences_lock_;
  std::vector<scoped_refptr<Sequence>> parallel_sequences_;  // Guarded by it.

  std::atomic<bool> started_{false};
  std::atomic<bool> joined_{false};

  std::mutex fence_lock_;
  int num_fences_ = 0;              // Guarded by fence_lock_.
  int num_best_effort_fences_ = 0;  // Guarded by fence_lock_.
};

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_THREAD_POOL_IMPL_H_
