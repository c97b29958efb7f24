// Copyright Orvo Studio authors.
#include "base/task/sequence_manager/task_queue_impl.h"

#include <algorithm>

#include "base/check.h"
#include "base/task/sequence_manager/sequence_manager_impl.h"
#include "base/trace_event/trace_event.h"

namespace base {
namespace sequence_manager {

// TaskQueue::Handle ---------------------------------------------------------

TaskQueue::Handle::Handle() = default;
TaskQueue::Handle::Handle(std::unique_ptr<internal::TaskQueueImpl> queue)
    : queue_(std::move(queue)) {}
TaskQueue::Handle::Handle(Handle&& other) = default;
TaskQueue::Handle& TaskQueue::Handle::operator=(Handle&& other) = default;
TaskQueue::Handle::~Handle() = default;

TaskQueue* TaskQueue::Handle::get() const {
  return queue_.get();
}

void TaskQueue::Handle::reset() {
  queue_.reset();
}

namespace internal {

// TaskQueueImpl -------------------------------------------------------------

TaskQueueImpl::TaskQueueImpl(SequenceManagerImpl* manager, const TaskQueue::Spec& spec)
    : manager_(manager),
      name_(spec.name),
      core_(MakeRefCounted<Core>(manager)),
      task_runner_(MakeRefCounted<TaskRunner>(core_)) {}

TaskQueueImpl::~TaskQueueImpl() {
  std::vector<PendingTask> dropped;
  if (manager_) {
    manager_->UnregisterTaskQueue(this, &dropped);
  }
  std::vector<PendingTask> rest = core_->Shutdown();
  // Destroyed here, with no lock held: a task's bound arguments may post.
  dropped.clear();
  rest.clear();
}

std::vector<PendingTask> TaskQueueImpl::DetachFromManager() {
  manager_ = nullptr;
  return core_->Shutdown();
}

void TaskQueueImpl::SetQueuePriority(QueuePriority priority) {
  CHECK(priority < kQueuePriorityCount) << "no such queue priority";
  priority_ = priority;
}

bool TaskQueueImpl::IsEmpty() const {
  return core_->Size() == 0;
}

size_t TaskQueueImpl::GetNumberOfPendingTasks() const {
  return core_->Size();
}

bool TaskQueueImpl::HasTaskToRunImmediatelyOrReadyDelayedTask() const {
  const TimeTicks now = manager_ ? manager_->NowTicks() : TimeTicks::Now();
  return core_->PeekReady(now).has_value();
}

std::optional<WakeUp> TaskQueueImpl::GetNextDesiredWakeUp() {
  std::optional<TimeTicks> time = core_->NextDelayedRunTime();
  if (!time) return std::nullopt;
  return WakeUp{*time, TimeDelta()};
}

void TaskQueueImpl::AddTaskObserver(TaskObserver* task_observer) {
  task_observers_.push_back(task_observer);
}

void TaskQueueImpl::RemoveTaskObserver(TaskObserver* task_observer) {
  task_observers_.erase(std::remove(task_observers_.begin(), task_observers_.end(), task_observer),
                        task_observers_.end());
}

// TaskQueueImpl::Core -------------------------------------------------------

TaskQueueImpl::Core::Core(SequenceManagerImpl* manager) : manager_(manager) {}

TaskQueueImpl::Core::~Core() = default;

// static
bool TaskQueueImpl::Core::LaterFirst(const PendingTask& a, const PendingTask& b) {
  // std::push_heap keeps the greatest on top; "greatest" here is the earliest.
  return SortKey{a.delayed_run_time, a.sequence_num} > SortKey{b.delayed_run_time, b.sequence_num};
}

bool TaskQueueImpl::Core::PostTask(const Location& from_here, OnceClosure task, TimeDelta delay,
                                   Nestable nestable) {
  CHECK(task) << "posting a null task from " << from_here.ToString();
  uint64_t flow_id = 0;
  {
    AutoLock hold(lock_);
    if (!manager_) return false;  // `task` is destroyed after the lock is released.
    TimeTicks now = manager_->GetTickClockFromAnyThread()->NowTicks();
    // Posting order and time order must agree within a queue.
    now = std::max(now, last_queue_time_);
    last_queue_time_ = now;
    PendingTask pending(from_here, std::move(task), now,
                        delay.is_positive() ? now + delay : TimeTicks(), nestable);
    pending.sequence_num = manager_->GetNextSequenceNumber();
    flow_id = manager_->TaskFlowId(pending.sequence_num);
    if (pending.delayed_run_time.is_null()) {
      immediate_.push_back(std::move(pending));
    } else {
      delayed_.push_back(std::move(pending));
      std::push_heap(delayed_.begin(), delayed_.end(), &LaterFirst);
    }
    manager_->ScheduleWorkFromAnyThread();
  }
  // After the lock: recording takes the trace log's own lock.
  TRACE_EVENT_WITH_FLOW0("toplevel.flow", "SequenceManager::PostTask", flow_id,
                         TRACE_EVENT_FLAG_FLOW_OUT);
  return true;
}

bool TaskQueueImpl::Core::RunsTasksInCurrentSequence() const {
  AutoLock hold(lock_);
  return manager_ && manager_->IsBoundToCurrentThread();
}

bool TaskQueueImpl::Core::DelayedReadyLocked(TimeTicks now) const {
  return !delayed_.empty() && delayed_.front().delayed_run_time <= now;
}

std::optional<TaskQueueImpl::SortKey> TaskQueueImpl::Core::PeekReady(TimeTicks now) {
  AutoLock hold(lock_);
  std::optional<SortKey> best;
  if (!immediate_.empty())
    best = SortKey{immediate_.front().GetDesiredExecutionTime(), immediate_.front().sequence_num};
  if (DelayedReadyLocked(now)) {
    const SortKey delayed{delayed_.front().delayed_run_time, delayed_.front().sequence_num};
    if (!best || delayed < *best) best = delayed;
  }
  return best;
}

PendingTask TaskQueueImpl::Core::TakeReady(TimeTicks now) {
  AutoLock hold(lock_);
  const bool delayed_ready = DelayedReadyLocked(now);
  CHECK(delayed_ready || !immediate_.empty());
  bool take_delayed = delayed_ready;
  if (delayed_ready && !immediate_.empty()) {
    const SortKey delayed{delayed_.front().delayed_run_time, delayed_.front().sequence_num};
    const SortKey immediate{immediate_.front().GetDesiredExecutionTime(),
                            immediate_.front().sequence_num};
    take_delayed = delayed < immediate;
  }
  if (take_delayed) {
    std::pop_heap(delayed_.begin(), delayed_.end(), &LaterFirst);
    PendingTask task = std::move(delayed_.back());
    delayed_.pop_back();
    return task;
  }
  PendingTask task = std::move(immediate_.front());
  immediate_.pop_front();
  return task;
}

void TaskQueueImpl::Core::PushFront(PendingTask task) {
  AutoLock hold(lock_);
  immediate_.push_front(std::move(task));
}

std::optional<TimeTicks> TaskQueueImpl::Core::NextDelayedRunTime() {
  AutoLock hold(lock_);
  if (delayed_.empty()) return std::nullopt;
  return delayed_.front().delayed_run_time;
}

size_t TaskQueueImpl::Core::Size() {
  AutoLock hold(lock_);
  return immediate_.size() + delayed_.size();
}

std::vector<PendingTask> TaskQueueImpl::Core::TakeCancelled() {
  std::vector<PendingTask> cancelled;
  AutoLock hold(lock_);
  for (auto it = immediate_.begin(); it != immediate_.end();) {
    if (it->task.IsCancelled()) {
      cancelled.push_back(std::move(*it));
      it = immediate_.erase(it);
    } else {
      ++it;
    }
  }
  auto live_end = std::partition(delayed_.begin(), delayed_.end(),
                                 [](const PendingTask& t) { return !t.task.IsCancelled(); });
  for (auto it = live_end; it != delayed_.end(); ++it) cancelled.push_back(std::move(*it));
  delayed_.erase(live_end, delayed_.end());
  std::make_heap(delayed_.begin(), delayed_.end(), &LaterFirst);
  return cancelled;
}

std::vector<PendingTask> TaskQueueImpl::Core::Shutdown() {
  std::vector<PendingTask> tasks;
  AutoLock hold(lock_);
  manager_ = nullptr;
  for (PendingTask& task : immediate_) tasks.push_back(std::move(task));
  for (PendingTask& task : delayed_) tasks.push_back(std::move(task));
  immediate_.clear();
  delayed_.clear();
  return tasks;
}

}  // namespace internal
}  // namespace sequence_manager
}  // namespace base
