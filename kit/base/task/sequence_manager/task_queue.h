// Copyright Orvo Studio authors.
#ifndef BASE_TASK_SEQUENCE_MANAGER_TASK_QUEUE_H_
#define BASE_TASK_SEQUENCE_MANAGER_TASK_QUEUE_H_

// One queue of a sequence manager, with its own task runner and priority.
//
// Guarantees: tasks of one queue run in order of their run time (posting
// time for immediate tasks, posting time plus delay for delayed ones), ties
// in posting order. Across queues the manager runs the highest-priority
// ready task first; equal priorities interleave by run time.
// Threading: created, configured and destroyed on the manager's thread; its
// task runner may be used from any thread and outlives the queue (posting
// then fails and drops the task).
// Ownership: a TaskQueue::Handle owns the queue; destroying the handle shuts
// the queue down and destroys its pending tasks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/memory/scoped_refptr.h"
#include "base/task/sequence_manager/wake_up.h"
#include "base/task/single_thread_task_runner.h"

namespace base {

class TaskObserver;

namespace sequence_manager {

namespace internal {
class TaskQueueImpl;
}

class TaskQueue {
 public:
  // Lower values run first.
  enum QueuePriority : uint8_t {
    kControlPriority = 0,
    kHighestPriority = 1,
    kVeryHighPriority = 2,
    kHighPriority = 3,
    kNormalPriority = 4,
    kLowPriority = 5,
    kBestEffortPriority = 6,

    kQueuePriorityCount = 7,
    kFirstQueuePriority = kControlPriority,
    kDefaultPriority = kNormalPriority,
  };

  // What CreateTaskQueue() makes.
  struct Spec {
    explicit Spec(std::string_view name) : name(name) {}
    std::string name;
  };

  // Owns a queue; move-only. Destroying it shuts the queue down.
  class Handle {
   public:
    Handle();
    explicit Handle(std::unique_ptr<internal::TaskQueueImpl> queue);
    Handle(Handle&& other);
    Handle& operator=(Handle&& other);
    ~Handle();

    TaskQueue* get() const;
    TaskQueue* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset();

   private:
    std::unique_ptr<internal::TaskQueueImpl> queue_;
  };

  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;
  virtual ~TaskQueue() = default;

  virtual const char* GetName() const = 0;
  // The same runner every call; usable from any thread.
  virtual const scoped_refptr<SingleThreadTaskRunner>& task_runner() const = 0;

  virtual void SetQueuePriority(QueuePriority priority) = 0;
  virtual QueuePriority GetQueuePriority() const = 0;

  // Counts include delayed tasks that are not due yet.
  virtual bool IsEmpty() const = 0;
  virtual size_t GetNumberOfPendingTasks() const = 0;
  virtual bool HasTaskToRunImmediatelyOrReadyDelayedTask() const = 0;
  // The run time of the earliest delayed task, if any.
  virtual std::optional<WakeUp> GetNextDesiredWakeUp() = 0;

  // Observers of this queue's tasks only.
  virtual void AddTaskObserver(TaskObserver* task_observer) = 0;
  virtual void RemoveTaskObserver(TaskObserver* task_observer) = 0;

 protected:
  TaskQueue() = default;
};

}  // namespace sequence_manager
}  // namespace base

#endif  // BASE_TASK_SEQUENCE_MANAGER_TASK_QUEUE_H_
