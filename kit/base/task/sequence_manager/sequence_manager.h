// Copyright Orvo Studio authors.
#ifndef BASE_TASK_SEQUENCE_MANAGER_SEQUENCE_MANAGER_H_
#define BASE_TASK_SEQUENCE_MANAGER_SEQUENCE_MANAGER_H_

// The task scheduler of one thread: it owns the thread's message pump, runs
// the tasks of its queues by priority and run time, drives the thread's
// RunLoops (it is their RunLoop::Delegate) and keeps the thread's default
// task runner.
//
//   auto manager = sequence_manager::CreateSequenceManagerOnCurrentThreadWithPump(
//       MessagePump::Create(MessagePumpType::UI),
//       sequence_manager::SequenceManager::Settings::Builder()
//           .SetMessagePumpType(MessagePumpType::UI).Build());
//   auto queue = manager->CreateTaskQueue(TaskQueue::Spec("main"));
//   manager->SetDefaultTaskRunner(queue->task_runner());
//   RunLoop().Run();
//
// Guarantees: one task at a time; the highest-priority ready task first,
// then the earliest run time, then posting order; tasks whose callback is
// cancelled (a dead WeakPtr receiver) are dropped unrun; non-nestable tasks
// never run in a nested loop and keep their order when they run later;
// delayed tasks never run early on the manager's clock.
// Threading: created on any thread, bound to one (the "manager's thread")
// and from then on used and destroyed there; task runners of its queues
// work from any thread.
// Ownership: owns the pump. Queues are owned by their handles, which may
// outlive the manager (their runners then refuse tasks). Destroying the
// manager destroys every pending task.

#include <memory>
#include <optional>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/message_loop/message_pump.h"
#include "base/message_loop/message_pump_type.h"
#include "base/task/sequence_manager/task_queue.h"
#include "base/task/sequence_manager/wake_up.h"
#include "base/time/default_tick_clock.h"
#include "base/time/tick_clock.h"

namespace base {

class SingleThreadTaskRunner;
class TaskObserver;

namespace sequence_manager {

class TimeDomain;

class SequenceManager {
 public:
  // Told when a nested run loop starts and ends on the manager's thread.
  class Observer {
   public:
    virtual void OnBeginNestedRunLoop() = 0;
    virtual void OnExitNestedRunLoop() = 0;

   protected:
    virtual ~Observer() = default;
  };

  // The priorities queues may use: Chromium's seven, normal by default.
  struct PrioritySettings {
    static PrioritySettings CreateDefault() { return PrioritySettings(); }
    TaskQueue::QueuePriority default_priority() const { return TaskQueue::kDefaultPriority; }
    size_t priority_count() const { return TaskQueue::kQueuePriorityCount; }
  };

  struct Settings {
    class Builder;

    MessagePumpType message_loop_type = MessagePumpType::DEFAULT;
    // The clock of run times; borrowed, must outlive the manager.
    const TickClock* clock = DefaultTickClock::GetInstance();
    PrioritySettings priority_settings = PrioritySettings::CreateDefault();
  };

  virtual ~SequenceManager() = default;

  // Binds an unbound manager (CreateUnboundSequenceManager) to the calling
  // thread and `message_pump`; tasks posted before then run from now on.
  virtual void BindToMessagePump(std::unique_ptr<MessagePump> message_pump) = 0;

  // Creates a queue of normal priority.
  TaskQueue::Handle CreateTaskQueue(const TaskQueue::Spec& spec);

  // Makes `task_runner` the thread's SingleThreadTaskRunner::GetCurrentDefault()
  // (and sequenced default) for the manager's lifetime.
  virtual void SetDefaultTaskRunner(scoped_refptr<SingleThreadTaskRunner> task_runner) = 0;

  virtual void SetObserver(Observer* observer) = 0;
  // Observers of every task this manager runs.
  virtual void AddTaskObserver(TaskObserver* task_observer) = 0;
  virtual void RemoveTaskObserver(TaskObserver* task_observer) = 0;

  // Mock time: run times come from `time_domain` and time moves only when it
  // says (see TimeDomain). Set before posting delayed tasks.
  virtual void SetTimeDomain(TimeDomain* time_domain) = 0;
  virtual void ResetTimeDomain() = 0;
  virtual const TickClock* GetTickClock() const = 0;
  virtual TimeTicks NowTicks() const = 0;
  virtual MessagePumpType GetType() const = 0;

  // Whether a task could run now (ignoring whether this is a nested loop).
  virtual bool HasImmediateWork() const = 0;
  // The earliest run time of a delayed task that is not due yet.
  virtual std::optional<WakeUp> GetNextDelayedWakeUp() const = 0;
  // Runs `callback` on this thread the next time it has no ready task and is
  // about to wait (the "Qt would block" moment of an event dispatcher).
  virtual void RegisterOnNextIdleCallback(OnceClosure callback) = 0;

  // Lets (or stops) tasks run inside a native nested loop started from a
  // task, e.g. a modal dialog's event loop that runs a kDefault RunLoop.
  virtual void SetTaskExecutionAllowedInNativeNestedLoop(bool allowed) = 0;
  virtual bool IsTaskExecutionAllowedInNativeNestedLoop() const = 0;

  // Drops cancelled tasks now instead of when they come up.
  virtual void ReclaimMemory() = 0;
  // All pending tasks, delayed and deferred ones included.
  virtual size_t GetPendingTaskCountForTesting() const = 0;
  // No task ready to run now.
  virtual bool IsIdleForTesting() = 0;

 protected:
  virtual std::unique_ptr<internal::TaskQueueImpl> CreateTaskQueueImpl(
      const TaskQueue::Spec& spec) = 0;
};

class SequenceManager::Settings::Builder {
 public:
  Builder() = default;
  Builder& SetMessagePumpType(MessagePumpType type) {
    settings_.message_loop_type = type;
    return *this;
  }
  Builder& SetTickClock(const TickClock* clock) {
    settings_.clock = clock;
    return *this;
  }
  Builder& SetPrioritySettings(PrioritySettings priority_settings) {
    settings_.priority_settings = priority_settings;
    return *this;
  }
  Settings Build() { return settings_; }

 private:
  Settings settings_;
};

// A manager bound to the calling thread with a pump of
// `settings.message_loop_type`.
std::unique_ptr<SequenceManager> CreateSequenceManagerOnCurrentThread(
    SequenceManager::Settings settings = SequenceManager::Settings());
// A manager bound to the calling thread with the given pump.
std::unique_ptr<SequenceManager> CreateSequenceManagerOnCurrentThreadWithPump(
    std::unique_ptr<MessagePump> message_pump,
    SequenceManager::Settings settings = SequenceManager::Settings());
// A manager that accepts queues and tasks now and is bound to a thread later
// with BindToMessagePump() (how Thread prepares its runner before starting).
std::unique_ptr<SequenceManager> CreateUnboundSequenceManager(
    SequenceManager::Settings settings = SequenceManager::Settings());

}  // namespace sequence_manager
}  // namespace base

#endif  // BASE_TASK_SEQUENCE_MANAGER_SEQUENCE_MANAGER_H_
