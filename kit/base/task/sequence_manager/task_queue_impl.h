// Copyright Orvo Studio authors.
#ifndef BASE_TASK_SEQUENCE_MANAGER_TASK_QUEUE_IMPL_H_
#define BASE_TASK_SEQUENCE_MANAGER_TASK_QUEUE_IMPL_H_

// The queue behind TaskQueue. Its tasks live in a reference-counted Core
// guarded by a lock, shared with the queue's task runner, so that posting
// from any thread stays safe after the queue or its manager is gone.
// Threading: TaskQueueImpl on the manager's thread; Core from any thread.

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "base/pending_task.h"
#include "base/synchronization/lock.h"
#include "base/task/sequence_manager/task_queue.h"

namespace base {
namespace sequence_manager {
namespace internal {

class SequenceManagerImpl;

class TaskQueueImpl : public TaskQueue {
 public:
  // Order of tasks: run time, then posting order.
  struct SortKey {
    TimeTicks run_time;
    uint64_t sequence_num;
    auto operator<=>(const SortKey&) const = default;
  };

  class Core;
  class TaskRunner;

  TaskQueueImpl(SequenceManagerImpl* manager, const TaskQueue::Spec& spec);
  ~TaskQueueImpl() override;

  // TaskQueue:
  const char* GetName() const override { return name_.c_str(); }
  const scoped_refptr<SingleThreadTaskRunner>& task_runner() const override {
    return task_runner_;
  }
  void SetQueuePriority(QueuePriority priority) override;
  QueuePriority GetQueuePriority() const override { return priority_; }
  bool IsEmpty() const override;
  size_t GetNumberOfPendingTasks() const override;
  bool HasTaskToRunImmediatelyOrReadyDelayedTask() const override;
  std::optional<WakeUp> GetNextDesiredWakeUp() override;
  void AddTaskObserver(TaskObserver* task_observer) override;
  void RemoveTaskObserver(TaskObserver* task_observer) override;

  // For the manager.
  Core* core() const { return core_.get(); }
  const std::vector<TaskObserver*>& task_observers() const { return task_observers_; }
  // Called when the manager goes away first: stops accepting tasks and hands
  // back the pending ones (to be destroyed by the caller, outside locks).
  std::vector<PendingTask> DetachFromManager();
  WeakPtr<TaskQueueImpl> GetWeakPtr() { return weak_factory_.GetWeakPtr(); }

 private:
  SequenceManagerImpl* manager_;
  const std::string name_;
  QueuePriority priority_ = kDefaultPriority;
  scoped_refptr<Core> core_;
  scoped_refptr<SingleThreadTaskRunner> task_runner_;
  std::vector<TaskObserver*> task_observers_;
  WeakPtrFactory<TaskQueueImpl> weak_factory_{this};
};

// The thread-safe part of a queue.
class TaskQueueImpl::Core : public RefCountedThreadSafe<TaskQueueImpl::Core> {
 public:
  explicit Core(SequenceManagerImpl* manager);

  // Any thread. False (and the task dropped) once the queue is shut down.
  bool PostTask(const Location& from_here, OnceClosure task, TimeDelta delay, Nestable nestable);
  bool RunsTasksInCurrentSequence() const;

  // Manager's thread only, from here on.
  // The key of the first task that may run at `now`, if any.
  std::optional<SortKey> PeekReady(TimeTicks now);
  // Removes and returns that task; PeekReady(now) must have found one.
  PendingTask TakeReady(TimeTicks now);
  // Puts a deferred task back in front of the queue.
  void PushFront(PendingTask task);
  std::optional<TimeTicks> NextDelayedRunTime();
  size_t Size();
  // Removes cancelled tasks and hands them back for destruction.
  std::vector<PendingTask> TakeCancelled();
  // Stops accepting tasks and hands back every pending one.
  std::vector<PendingTask> Shutdown();

 private:
  friend class RefCountedThreadSafe<Core>;
  ~Core();

  static bool LaterFirst(const PendingTask& a, const PendingTask& b);
  bool DelayedReadyLocked(TimeTicks now) const;

  mutable Lock lock_;
  SequenceManagerImpl* manager_;  // Null once shut down. Guarded by lock_.
  std::deque<PendingTask> immediate_;
  std::vector<PendingTask> delayed_;  // A min-heap on (run time, sequence).
  TimeTicks last_queue_time_;
};

class TaskQueueImpl::TaskRunner : public SingleThreadTaskRunner {
 public:
  explicit TaskRunner(scoped_refptr<Core> core) : core_(std::move(core)) {}

  bool PostDelayedTask(const Location& from_here, OnceClosure task, TimeDelta delay) override {
    return core_->PostTask(from_here, std::move(task), delay, Nestable::kNestable);
  }
  bool PostNonNestableDelayedTask(const Location& from_here, OnceClosure task,
                                  TimeDelta delay) override {
    return core_->PostTask(from_here, std::move(task), delay, Nestable::kNonNestable);
  }
  bool RunsTasksInCurrentSequence() const override { return core_->RunsTasksInCurrentSequence(); }

 private:
  ~TaskRunner() override = default;

  const scoped_refptr<Core> core_;
};

}  // namespace internal
}  // namespace sequence_manager
}  // namespace base

#endif  // BASE_TASK_SEQUENCE_MANAGER_TASK_QUEUE_IMPL_H_
