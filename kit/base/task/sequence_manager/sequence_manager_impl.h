// Copyright Orvo Studio authors.
#ifndef BASE_TASK_SEQUENCE_MANAGER_SEQUENCE_MANAGER_IMPL_H_
#define BASE_TASK_SEQUENCE_MANAGER_SEQUENCE_MANAGER_IMPL_H_

// The SequenceManager of base: see sequence_manager.h for the contract.
// It is its pump's Delegate (DoWork runs one task) and the thread's
// RunLoop::Delegate.

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "base/message_loop/message_pump.h"
#include "base/run_loop.h"
#include "base/task/sequence_manager/sequence_manager.h"
#include "base/task/sequence_manager/task_queue_impl.h"
#include "base/task/single_thread_task_runner.h"
#include "base/threading/platform_thread.h"

namespace base {
namespace sequence_manager {
namespace internal {

class SequenceManagerImpl : public SequenceManager,
                            public MessagePump::Delegate,
                            public RunLoop::Delegate {
 public:
  explicit SequenceManagerImpl(Settings settings);
  ~SequenceManagerImpl() override;

  // The manager bound to the calling thread, if any.
  static SequenceManagerImpl* GetCurrent();

  // SequenceManager:
  void BindToMessagePump(std::unique_ptr<MessagePump> message_pump) override;
  void SetDefaultTaskRunner(scoped_refptr<SingleThreadTaskRunner> task_runner) override;
  void SetObserver(Observer* observer) override;
  void AddTaskObserver(TaskObserver* task_observer) override;
  void RemoveTaskObserver(TaskObserver* task_observer) override;
  void SetTimeDomain(TimeDomain* time_domain) override;
  void ResetTimeDomain() override;
  const TickClock* GetTickClock() const override;
  TimeTicks NowTicks() const override;
  MessagePumpType GetType() const override { return settings_.message_loop_type; }
  bool HasImmediateWork() const override;
  std::optional<WakeUp> GetNextDelayedWakeUp() const override;
  void RegisterOnNextIdleCallback(OnceClosure callback) override;
  void SetTaskExecutionAllowedInNativeNestedLoop(bool allowed) override;
  bool IsTaskExecutionAllowedInNativeNestedLoop() const override;
  void ReclaimMemory() override;
  size_t GetPendingTaskCountForTesting() const override;
  bool IsIdleForTesting() override;

  MessagePump* GetMessagePump() const { return pump_.get(); }

  // For queues. Any thread:
  bool IsBoundToCurrentThread() const;
  const TickClock* GetTickClockFromAnyThread() const {
    return clock_.load(std::memory_order_acquire);
  }
  uint64_t GetNextSequenceNumber() {
    return next_sequence_num_.fetch_add(1, std::memory_order_relaxed);
  }
  // The id of the trace flow from a task's posting to its run: sequence
  // numbers are per manager, so the manager's address keeps two managers'
  // flows apart.
  uint64_t TaskFlowId(uint64_t sequence_num) const {
    return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)) * 0x9E3779B97F4A7C15ull) ^
           sequence_num;
  }
  void ScheduleWorkFromAnyThread();
  // Manager's thread:
  void UnregisterTaskQueue(TaskQueueImpl* queue, std::vector<PendingTask>* dropped);

 protected:
  std::unique_ptr<TaskQueueImpl> CreateTaskQueueImpl(const TaskQueue::Spec& spec) override;

 private:
  // MessagePump::Delegate:
  NextWorkInfo DoWork() override;
  bool DoIdleWork() override;
  void BeforeWait() override {}

  // RunLoop::Delegate:
  void Run(bool application_tasks_allowed, TimeDelta timeout) override;
  void Quit() override;
  void EnsureWorkScheduled() override;

  struct DeferredTask {
    WeakPtr<TaskQueueImpl> queue;
    PendingTask task;
  };

  // Picks the next runnable task, dropping cancelled ones and deferring
  // non-nestable ones while nested. Null queue when none.
  std::pair<TaskQueueImpl*, std::optional<PendingTask>> SelectNextTask(TimeTicks now);
  void RunTask(TaskQueueImpl* queue, PendingTask task);
  NextWorkInfo ComputeNextWork() const;
  void RequeueDeferredTasks();
  bool IsNested() const { return run_depth_ > 1; }

  const Settings settings_;
  std::atomic<const TickClock*> clock_;
  std::atomic<uint64_t> next_sequence_num_{0};
  std::atomic<PlatformThreadId> bound_thread_{kInvalidThreadId};
  // Set once when bound; read by posting threads to wake the pump.
  std::atomic<MessagePump*> pump_for_wakeups_{nullptr};

  std::unique_ptr<MessagePump> pump_;
  std::vector<TaskQueueImpl*> queues_;  // In creation order.
  std::vector<TaskObserver*> task_observers_;
  Observer* observer_ = nullptr;
  TimeDomain* time_domain_ = nullptr;
  std::unique_ptr<SingleThreadTaskRunner::CurrentDefaultHandle> default_task_runner_handle_;
  std::vector<DeferredTask> deferred_non_nestable_;
  std::vector<OnceClosure> on_next_idle_callbacks_;
  int run_depth_ = 0;
  // False while a task runs: a nested kDefault loop then runs no tasks.
  bool task_execution_allowed_ = true;
};

}  // namespace internal
}  // namespace sequence_manager
}  // namespace base

#endif  // BASE_TASK_SEQUENCE_MANAGER_SEQUENCE_MANAGER_IMPL_H_
