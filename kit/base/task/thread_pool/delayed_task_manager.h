// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_DELAYED_TASK_MANAGER_H_
#define BASE_TASK_THREAD_POOL_DELAYED_TASK_MANAGER_H_

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "base/functional/callback.h"
#include "base/task/thread_pool/task.h"
#include "base/time/time.h"

namespace base {
class TickClock;
}

namespace base::internal {

// Holds the pool's delayed tasks until they are due on the pool's clock and
// then hands each to the callback it came with, which queues it in its
// sequence. Tasks due at the same time are released in the order they were
// added.
//
// A service thread releases tasks as real time passes. With a test clock
// (SetTickClock()) time moves only when the test says so: the test's task
// environment then calls ProcessRipeTasks() after it advanced the clock; the
// service thread still releases what it finds ripe when it wakes.
//
// Threading: any thread. Releasing is serialised, so the release order holds
// even when the service thread and a test release at once. Ownership: owned by
// the pool; the clock must outlive it.
class DelayedTaskManager {
 public:
  using PostTaskNowCallback = OnceCallback<void(Task)>;

  explicit DelayedTaskManager(const TickClock* tick_clock);
  DelayedTaskManager(const DelayedTaskManager&) = delete;
  DelayedTaskManager& operator=(const DelayedTaskManager&) = delete;
  // Destroys the tasks still held (Join() first if started).
  ~DelayedTaskManager();

  // Starts the service thread, named `thread_name`.
  void Start(const std::string& thread_name);
  // Stops and joins the service thread; held tasks stay held.
  void Join();

  void SetTickClock(const TickClock* tick_clock);
  const TickClock* tick_clock() const { return tick_clock_.load(std::memory_order_acquire); }

  // Holds `task` (which has a delayed run time) until it is due, then runs
  // `post_task_now` with it.
  void AddDelayedTask(Task task, PostTaskNowCallback post_task_now);

  // Releases every task that is due now.
  void ProcessRipeTasks();
  // When the next held task is due; nothing when none is held.
  std::optional<TimeTicks> NextScheduledRunTime() const;

 private:
  struct DelayedTask {
    Task task;
    PostTaskNowCallback post_task_now;
  };
  // Earliest run time first, then the earlier sequence number.
  struct Later {
    bool operator()(const DelayedTask& a, const DelayedTask& b) const {
      if (a.task.delayed_run_time != b.task.delayed_run_time)
        return a.task.delayed_run_time > b.task.delayed_run_time;
      return a.task.sequence_num > b.task.sequence_num;
    }
  };

  void RunServiceThread();

  std::atomic<const TickClock*> tick_clock_;
  // Held while ripe tasks are taken out and handed on, so that two releasers
  // cannot reorder them.
  std::mutex release_lock_;

  mutable std::mutex lock_;
  std::condition_variable cv_;
  std::priority_queue<DelayedTask, std::vector<DelayedTask>, Later> queue_;  // Guarded by lock_.
  uint64_t next_sequence_num_ = 0;  // Guarded by lock_.
  bool stop_ = false;               // Guarded by lock_.
  std::thread service_thread_;
};

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_DELAYED_TASK_MANAGER_H_
