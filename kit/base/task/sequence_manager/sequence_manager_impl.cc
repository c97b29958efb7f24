// Copyright Orvo Studio authors.
#include "base/task/sequence_manager/sequence_manager_impl.h"

#include <algorithm>
#include <utility>

#include "base/check_op.h"
#include "base/task/sequence_manager/time_domain.h"
#include "base/task/task_observer.h"
#include "base/trace_event/trace_event.h"

namespace base {
namespace sequence_manager {

TaskQueue::Handle SequenceManager::CreateTaskQueue(const TaskQueue::Spec& spec) {
  return TaskQueue::Handle(CreateTaskQueueImpl(spec));
}

std::unique_ptr<SequenceManager> CreateSequenceManagerOnCurrentThread(
    SequenceManager::Settings settings) {
  auto pump = MessagePump::Create(settings.message_loop_type);
  return CreateSequenceManagerOnCurrentThreadWithPump(std::move(pump), std::move(settings));
}

std::unique_ptr<SequenceManager> CreateSequenceManagerOnCurrentThreadWithPump(
    std::unique_ptr<MessagePump> message_pump, SequenceManager::Settings settings) {
  auto manager = std::make_unique<internal::SequenceManagerImpl>(std::move(settings));
  manager->BindToMessagePump(std::move(message_pump));
  return manager;
}

std::unique_ptr<SequenceManager> CreateUnboundSequenceManager(
    SequenceManager::Settings settings) {
  return std::make_unique<internal::SequenceManagerImpl>(std::move(settings));
}

namespace internal {

namespace {

thread_local SequenceManagerImpl* g_current_manager = nullptr;

}  // namespace

SequenceManagerImpl::SequenceManagerImpl(Settings settings)
    : settings_(std::move(settings)), clock_(settings_.clock) {
  CHECK(settings_.clock);
}

SequenceManagerImpl::~SequenceManagerImpl() {
  CHECK(!pump_ || IsBoundToCurrentThread())
      << "a SequenceManager is destroyed on the thread it is bound to";
  CHECK_EQ(run_depth_, 0) << "a SequenceManager destroyed while it runs";
  default_task_runner_handle_.reset();

  // Stop every queue first, then destroy the tasks: a destructor that posts
  // to this manager must find every queue closed.
  std::vector<PendingTask> dropped;
  for (TaskQueueImpl* queue : queues_) {
    std::vector<PendingTask> tasks = queue->DetachFromManager();
    std::move(tasks.begin(), tasks.end(), std::back_inserter(dropped));
  }
  queues_.clear();
  std::vector<DeferredTask> deferred = std::move(deferred_non_nestable_);
  std::vector<OnceClosure> idle_callbacks = std::move(on_next_idle_callbacks_);
  dropped.clear();
  deferred.clear();
  idle_callbacks.clear();

  pump_for_wakeups_.store(nullptr, std::memory_order_release);
  pump_.reset();
  if (g_current_manager == this) g_current_manager = nullptr;
}

// static
SequenceManagerImpl* SequenceManagerImpl::GetCurrent() {
  return g_current_manager;
}

void SequenceManagerImpl::BindToMessagePump(std::unique_ptr<MessagePump> message_pump) {
  CHECK(message_pump);
  CHECK(!pump_) << "a SequenceManager is bound once";
  CHECK(!g_current_manager) << "this thread already has a SequenceManager";
  pump_ = std::move(message_pump);
  pump_->BindToCurrentThread();
  bound_thread_.store(PlatformThread::CurrentId(), std::memory_order_release);
  g_current_manager = this;
  RunLoop::RegisterDelegateForCurrentThread(this);
  pump_for_wakeups_.store(pump_.get(), std::memory_order_release);
  // Tasks posted before binding.
  pump_->ScheduleWork();
}

std::unique_ptr<TaskQueueImpl> SequenceManagerImpl::CreateTaskQueueImpl(
    const TaskQueue::Spec& spec) {
  CHECK(!pump_ || IsBoundToCurrentThread()) << "queues are created on the manager's thread";
  auto queue = std::make_unique<TaskQueueImpl>(this, spec);
  queues_.push_back(queue.get());
  return queue;
}

void SequenceManagerImpl::UnregisterTaskQueue(TaskQueueImpl* queue,
                                              std::vector<PendingTask>* dropped) {
  queues_.erase(std::remove(queues_.begin(), queues_.end(), queue), queues_.end());
  for (auto it = deferred_non_nestable_.begin(); it != deferred_non_nestable_.end();) {
    if (it->queue.get() == queue) {
      dropped->push_back(std::move(it->task));
      it = deferred_non_nestable_.erase(it);
    } else {
      ++it;
    }
  }
}

void SequenceManagerImpl::SetDefaultTaskRunner(
    scoped_refptr<SingleThreadTaskRunner> task_runner) {
  CHECK(IsBoundToCurrentThread()) << "bind the SequenceManager before setting its runner";
  default_task_runner_handle_.reset();
  default_task_runner_handle_ =
      std::make_unique<SingleThreadTaskRunner::CurrentDefaultHandle>(std::move(task_runner));
}

void SequenceManagerImpl::SetObserver(Observer* observer) {
  observer_ = observer;
}

void SequenceManagerImpl::AddTaskObserver(TaskObserver* task_observer) {
  CHECK(task_observer);
  task_observers_.push_back(task_observer);
}

void SequenceManagerImpl::RemoveTaskObserver(TaskObserver* task_observer) {
  task_observers_.erase(std::remove(task_observers_.begin(), task_observers_.end(), task_observer),
                        task_observers_.end());
}

void SequenceManagerImpl::SetTimeDomain(TimeDomain* time_domain) {
  CHECK(time_domain);
  CHECK(!time_domain_) << "one TimeDomain at a time";
  time_domain_ = time_domain;
  clock_.store(time_domain, std::memory_order_release);
  // Re-evaluate: the pump may be sleeping until a real-time deadline.
  ScheduleWorkFromAnyThread();
}

void SequenceManagerImpl::ResetTimeDomain() {
  time_domain_ = nullptr;
  clock_.store(settings_.clock, std::memory_order_release);
  ScheduleWorkFromAnyThread();
}

const TickClock* SequenceManagerImpl::GetTickClock() const {
  return clock_.load(std::memory_order_acquire);
}

TimeTicks SequenceManagerImpl::NowTicks() const {
  return GetTickClock()->NowTicks();
}

bool SequenceManagerImpl::IsBoundToCurrentThread() const {
  return bound_thread_.load(std::memory_order_acquire) == PlatformThread::CurrentId();
}

void SequenceManagerImpl::ScheduleWorkFromAnyThread() {
  MessagePump* pump = pump_for_wakeups_.load(std::memory_order_acquire);
  if (pump) pump->ScheduleWork();
}

bool SequenceManagerImpl::HasImmediateWork() const {
  const TimeTicks now = NowTicks();
  for (TaskQueueImpl* queue : queues_) {
    if (queue->core()->PeekReady(now)) return true;
  }
  return false;
}

std::optional<WakeUp> SequenceManagerImpl::GetNextDelayedWakeUp() const {
  std::optional<TimeTicks> next;
  for (TaskQueueImpl* queue : queues_) {
    std::optional<TimeTicks> time = queue->core()->NextDelayedRunTime();
    if (time && (!next || *time < *next)) next = time;
  }
  if (!next) return std::nullopt;
  return WakeUp{*next, TimeDelta()};
}

void SequenceManagerImpl::RegisterOnNextIdleCallback(OnceClosure callback) {
  CHECK(callback);
  on_next_idle_callbacks_.push_back(std::move(callback));
  ScheduleWorkFromAnyThread();
}

void SequenceManagerImpl::SetTaskExecutionAllowedInNativeNestedLoop(bool allowed) {
  // A native loop started from a task may already be waiting: make it look
  // for tasks.
  if (allowed) ScheduleWorkFromAnyThread();
  task_execution_allowed_ = allowed;
}

bool SequenceManagerImpl::IsTaskExecutionAllowedInNativeNestedLoop() const {
  return task_execution_allowed_;
}

void SequenceManagerImpl::ReclaimMemory() {
  std::vector<PendingTask> cancelled;
  for (TaskQueueImpl* queue : queues_) {
    std::vector<PendingTask> tasks = queue->core()->TakeCancelled();
    std::move(tasks.begin(), tasks.end(), std::back_inserter(cancelled));
  }
  // Destroyed here, outside the queue locks.
}

size_t SequenceManagerImpl::GetPendingTaskCountForTesting() const {
  size_t count = deferred_non_nestable_.size();
  for (TaskQueueImpl* queue : queues_) count += queue->core()->Size();
  return count;
}

bool SequenceManagerImpl::IsIdleForTesting() {
  ReclaimMemory();
  return !HasImmediateWork();
}

std::pair<TaskQueueImpl*, std::optional<PendingTask>> SequenceManagerImpl::SelectNextTask(
    TimeTicks now) {
  for (;;) {
    TaskQueueImpl* best = nullptr;
    TaskQueueImpl::SortKey best_key{};
    for (TaskQueueImpl* queue : queues_) {
      std::optional<TaskQueueImpl::SortKey> key = queue->core()->PeekReady(now);
      if (!key) continue;
      if (!best || queue->GetQueuePriority() < best->GetQueuePriority() ||
          (queue->GetQueuePriority() == best->GetQueuePriority() && *key < best_key)) {
        best = queue;
        best_key = *key;
      }
    }
    if (!best) return {nullptr, std::nullopt};
    PendingTask task = best->core()->TakeReady(now);
    if (task.task.IsCancelled()) continue;  // Destroyed here, unrun.
    if (IsNested() && task.nestable == Nestable::kNonNestable) {
      deferred_non_nestable_.push_back({best->GetWeakPtr(), std::move(task)});
      continue;
    }
    return {best, std::move(task)};
  }
}

void SequenceManagerImpl::RunTask(TaskQueueImpl* queue, PendingTask task) {
  WeakPtr<TaskQueueImpl> weak_queue = queue->GetWeakPtr();
  // Copies: observers may add or remove observers.
  const std::vector<TaskObserver*> observers = task_observers_;
  const std::vector<TaskObserver*> queue_observers = queue->task_observers();
  for (TaskObserver* observer : observers) observer->WillProcessTask(task, false);
  for (TaskObserver* observer : queue_observers) observer->WillProcessTask(task, false);

  task_execution_allowed_ = false;
  {
    TRACE_EVENT_WITH_FLOW1("toplevel", "ThreadControllerImpl::RunTask", TaskFlowId(task.sequence_num),
                           TRACE_EVENT_FLAG_FLOW_IN, "src", task.posted_from.ToString());
    std::move(task.task).Run();
  }
  task_execution_allowed_ = true;

  // The task may have destroyed its own queue (and the queue's observers
  // with it), or removed observers.
  if (weak_queue) {
    for (TaskObserver* observer : weak_queue->task_observers()) observer->DidProcessTask(task);
  }
  for (TaskObserver* observer : task_observers_) observer->DidProcessTask(task);
}

MessagePump::Delegate::NextWorkInfo SequenceManagerImpl::DoWork() {
  if (!task_execution_allowed_) {
    // A nested loop inside a task that may not run tasks: only native work
    // and quitting.
    return NextWorkInfo{TimeTicks::Max(), TimeDelta(), TimeTicks()};
  }
  auto [queue, task] = SelectNextTask(NowTicks());
  if (task) RunTask(queue, std::move(*task));
  return ComputeNextWork();
}

MessagePump::Delegate::NextWorkInfo SequenceManagerImpl::ComputeNextWork() const {
  const TimeTicks now = NowTicks();
  for (TaskQueueImpl* queue : queues_) {
    if (queue->core()->PeekReady(now)) return NextWorkInfo();
  }
  NextWorkInfo next{TimeTicks::Max(), TimeDelta(), now};
  // Under a TimeDomain, time moves only on its say (DoIdleWork).
  if (time_domain_) return next;
  if (std::optional<WakeUp> wake_up = GetNextDelayedWakeUp()) next.delayed_run_time = wake_up->time;
  return next;
}

bool SequenceManagerImpl::DoIdleWork() {
  if (!on_next_idle_callbacks_.empty()) {
    std::vector<OnceClosure> callbacks = std::move(on_next_idle_callbacks_);
    on_next_idle_callbacks_.clear();
    for (OnceClosure& callback : callbacks) std::move(callback).Run();
    if (task_execution_allowed_ && HasImmediateWork()) return true;
  }
  if (time_domain_ && task_execution_allowed_) {
    ReclaimMemory();  // A cancelled task must not pull time forward.
    if (time_domain_->MaybeFastForwardToWakeUp(GetNextDelayedWakeUp(), ShouldQuitWhenIdle()))
      return true;
  }
  if (ShouldQuitWhenIdle()) pump_->Quit();
  return false;
}

void SequenceManagerImpl::Run(bool application_tasks_allowed, TimeDelta timeout) {
  CHECK(pump_) << "RunLoop::Run() before the SequenceManager is bound to a pump";
  (void)timeout;
  ++run_depth_;
  if (run_depth_ > 1 && observer_) observer_->OnBeginNestedRunLoop();
  if (application_tasks_allowed && !task_execution_allowed_) {
    // A nested loop that may run tasks although it started inside one.
    task_execution_allowed_ = true;
    pump_->Run(this);
    task_execution_allowed_ = false;
  } else {
    pump_->Run(this);
  }
  if (run_depth_ > 1 && observer_) observer_->OnExitNestedRunLoop();
  --run_depth_;
  if (run_depth_ <= 1) RequeueDeferredTasks();
}

void SequenceManagerImpl::Quit() {
  pump_->Quit();
}

void SequenceManagerImpl::EnsureWorkScheduled() {
  pump_->ScheduleWork();
}

void SequenceManagerImpl::RequeueDeferredTasks() {
  if (deferred_non_nestable_.empty()) return;
  std::vector<DeferredTask> deferred = std::move(deferred_non_nestable_);
  deferred_non_nestable_.clear();
  // Back to front, so that they come out in their original order.
  for (auto it = deferred.rbegin(); it != deferred.rend(); ++it) {
    if (it->queue) it->queue->core()->PushFront(std::move(it->task));
  }
  ScheduleWorkFromAnyThread();
}

}  // namespace internal
}  // namespace sequence_manager
}  // namespace base
