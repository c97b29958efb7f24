// Copyright Orvo Studio authors.
#include "base/test/task_environment.h"

#include <atomic>
#include <utility>

#include "base/check.h"
#include "base/files/file_descriptor_watcher_posix.h"
#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/message_loop/message_pump.h"
#include "base/run_loop.h"
#include "base/synchronization/lock.h"
#include "base/task/sequence_manager/time_domain.h"
#include "base/task/thread_pool/thread_pool_instance.h"
#include "base/time/time_override.h"

namespace base {
namespace test {

namespace {

// Workers of the environment's pool: enough for tests that block a few of
// them, few enough to start quickly.
constexpr size_t kNumForegroundThreadPoolThreads = 4;

bool g_environment_exists = false;

}  // namespace

// The mock clock: a TimeDomain for the main thread's sequence manager, the
// TickClock of the pool and the source of the Now() overrides.
class TaskEnvironment::MockTimeDomain : public sequence_manager::TimeDomain, public Clock {
 public:
  enum class NextTaskSource { kNone, kMainThread, kThreadPool };

  explicit MockTimeDomain(bool has_thread_pool)
      : has_thread_pool_(has_thread_pool),
        // Mock time starts at the real time, so that values look familiar.
        now_ticks_(subtle::TimeTicksNowIgnoringOverride()),
        start_ticks_(now_ticks_),
        start_time_(subtle::TimeNowIgnoringOverride()) {
    CHECK(!current_.load());
    current_.store(this);
  }
  ~MockTimeDomain() override { current_.store(nullptr); }

  static TimeTicks GetTimeTicks() { return current_.load()->NowTicks(); }
  static Time GetTime() { return current_.load()->Now(); }

  void set_main_task_runner(scoped_refptr<SingleThreadTaskRunner> runner) {
    main_task_runner_ = std::move(runner);
  }

  // TickClock:
  TimeTicks NowTicks() const override {
    AutoLock hold(lock_);
    return now_ticks_;
  }
  // Clock:
  Time Now() const override {
    AutoLock hold(lock_);
    return start_time_ + (now_ticks_ - start_ticks_);
  }

  void Advance(TimeDelta delta) {
    CHECK(!delta.is_negative()) << "mock time never goes back";
    AutoLock hold(lock_);
    now_ticks_ += delta;
  }

  // Moves time to the earliest delayed task of the main thread or the pool
  // when it is due no later than `cap`; otherwise, with `advance_to_cap`, to
  // `cap`. Says whose task it moved to.
  NextTaskSource FastForwardToNextTaskOrCap(std::optional<sequence_manager::WakeUp> main_next,
                                            TimeTicks cap, bool advance_to_cap) {
    std::optional<TimeTicks> next;
    NextTaskSource source = NextTaskSource::kNone;
    if (main_next) {
      next = main_next->time;
      source = NextTaskSource::kMainThread;
    }
    if (has_thread_pool_) {
      std::optional<TimeTicks> pool_next = ThreadPoolInstance::Get()->NextScheduledRunTimeForTesting();
      if (pool_next && (!next || *pool_next < *next)) {
        next = pool_next;
        source = NextTaskSource::kThreadPool;
      }
    }
    if (next && *next <= cap) {
      MoveTo(*next);
      return source;
    }
    if (advance_to_cap && !cap.is_max()) MoveTo(cap);
    return NextTaskSource::kNone;
  }

  // TimeDomain: from RunLoop::Run() when the main thread is idle.
  bool MaybeFastForwardToWakeUp(std::optional<sequence_manager::WakeUp> next_wake_up,
                                bool quit_when_idle_requested) override {
    if (quit_when_idle_requested) return false;
    if (has_thread_pool_ && !ThreadPoolIsIdleOrWakeMainThreadWhenItIs()) return false;
    return FastForwardToNextTaskOrCap(next_wake_up, TimeTicks::Max(),
                                      /*advance_to_cap=*/false) != NextTaskSource::kNone;
  }

 private:
  void MoveTo(TimeTicks time) {
    {
      AutoLock hold(lock_);
      if (time > now_ticks_) now_ticks_ = time;
    }
    if (has_thread_pool_) ThreadPoolInstance::Get()->ProcessRipeDelayedTasksForTesting();
  }

  // Time may only jump while the pool has nothing to run: one of its tasks
  // could still post an earlier delayed task. When it is busy, the main
  // thread is woken (by an empty task) once it is done, to try again.
  bool ThreadPoolIsIdleOrWakeMainThreadWhenItIs() {
    struct State : RefCountedThreadSafe<State> {
      // 0: asking; 1: the pool was busy, wake the main thread; 2: it was idle.
      std::atomic<int> phase{0};
      scoped_refptr<SingleThreadTaskRunner> main_task_runner;

     private:
      friend class RefCountedThreadSafe<State>;
      ~State() = default;
    };
    auto state = MakeRefCounted<State>();
    state->main_task_runner = main_task_runner_;
    ThreadPoolInstance::Get()->FlushAsyncForTesting(BindOnce(
        [](scoped_refptr<State> state) {
          int asking = 0;
          if (state->phase.compare_exchange_strong(asking, 2)) return;
          state->main_task_runner->PostTask(FROM_HERE, DoNothing());
        },
        state));
    int asking = 0;
    return !state->phase.compare_exchange_strong(asking, 1);
  }

  static inline std::atomic<MockTimeDomain*> current_{nullptr};

  const bool has_thread_pool_;
  scoped_refptr<SingleThreadTaskRunner> main_task_runner_;
  mutable Lock lock_;
  TimeTicks now_ticks_;
  const TimeTicks start_ticks_;
  const Time start_time_;
};

TaskEnvironment::TaskEnvironment(const Options& options) : options_(options) {
  CHECK(!g_environment_exists) << "one TaskEnvironment at a time";
  g_environment_exists = true;

  if (options_.time_source == TimeSource::MOCK_TIME) {
    mock_time_domain_ = std::make_unique<MockTimeDomain>(HasThreadPool());
    time_overrides_ = std::make_unique<subtle::ScopedTimeClockOverrides>(
        &MockTimeDomain::GetTime, &MockTimeDomain::GetTimeTicks, nullptr);
  }

  MessagePumpType pump_type = MessagePumpType::DEFAULT;
  if (options_.main_thread_type == MainThreadType::UI) pump_type = MessagePumpType::UI;
  if (options_.main_thread_type == MainThreadType::IO) pump_type = MessagePumpType::IO;
  auto settings = sequence_manager::SequenceManager::Settings::Builder()
                      .SetMessagePumpType(pump_type)
                      .SetTickClock(mock_time_domain_ ? static_cast<const TickClock*>(
                                                            mock_time_domain_.get())
                                                      : DefaultTickClock::GetInstance())
                      .Build();
  sequence_manager_ = sequence_manager::CreateSequenceManagerOnCurrentThreadWithPump(
      MessagePump::Create(pump_type), settings);
  if (mock_time_domain_) sequence_manager_->SetTimeDomain(mock_time_domain_.get());
  task_queue_ = sequence_manager_->CreateTaskQueue(
      sequence_manager::TaskQueue::Spec("task_environment_default_tq"));
  task_runner_ = task_queue_->task_runner();
  sequence_manager_->SetDefaultTaskRunner(task_runner_);
  if (mock_time_domain_) mock_time_domain_->set_main_task_runner(task_runner_);
  if (options_.main_thread_type == MainThreadType::IO)
    file_descriptor_watcher_ = std::make_unique<FileDescriptorWatcher>(task_runner_);

  if (HasThreadPool()) {
    CHECK(!ThreadPoolInstance::Get())
        << "a TaskEnvironment makes its own thread pool; none may exist before it";
    ThreadPoolInstance::Create("TaskEnvironment");
    if (mock_time_domain_) ThreadPoolInstance::Get()->SetTickClockForTesting(mock_time_domain_.get());
    ThreadPoolInstance::Get()->Start(ThreadPoolInstance::InitParams(kNumForegroundThreadPoolThreads));
  }
}

TaskEnvironment::~TaskEnvironment() {
  if (HasThreadPool()) ShutDownAndJoinThreadPool();
  file_descriptor_watcher_.reset();
  task_runner_ = nullptr;
  task_queue_.reset();  // Pending main-thread tasks are destroyed unrun.
  sequence_manager_.reset();
  time_overrides_.reset();
  mock_time_domain_.reset();
  g_environment_exists = false;
}

void TaskEnvironment::ShutDownAndJoinThreadPool() {
  ThreadPoolInstance* pool = ThreadPoolInstance::Get();
  CHECK(pool) << "the test removed the TaskEnvironment's thread pool";
  // Flushed first so that DeleteSoon() and reply tasks already posted are not
  // lost.
  pool->FlushForTesting();
  pool->Shutdown();
  pool->JoinForTesting();
  ThreadPoolInstance::Set(nullptr);
}

scoped_refptr<SingleThreadTaskRunner> TaskEnvironment::GetMainThreadTaskRunner() {
  return task_runner_;
}

bool TaskEnvironment::MainThreadIsIdle() const {
  sequence_manager_->ReclaimMemory();
  return !sequence_manager_->HasImmediateWork();
}

void TaskEnvironment::RunUntilIdle() {
  for (;;) {
    if (HasThreadPool() && mock_time_domain_)
      ThreadPoolInstance::Get()->ProcessRipeDelayedTasksForTesting();
    RunLoop().RunUntilIdle();
    if (!HasThreadPool()) return;
    // Pool tasks may post back to the main thread, whose tasks may post to
    // the pool again: done when both are idle at once.
    ThreadPoolInstance::Get()->FlushForTesting();
    if (MainThreadIsIdle()) return;
  }
}

void TaskEnvironment::CheckMockTime(const char* caller) const {
  CHECK(mock_time_domain_) << caller << " needs TimeSource::MOCK_TIME";
}

void TaskEnvironment::FastForwardBy(TimeDelta delta) {
  CheckMockTime("FastForwardBy()");
  CHECK(!delta.is_negative()) << "FastForwardBy() cannot go back in time";
  const TimeTicks until = mock_time_domain_->NowTicks() + delta;
  do {
    RunUntilIdle();
    // A cancelled task must not pull time forward.
    sequence_manager_->ReclaimMemory();
  } while (mock_time_domain_->FastForwardToNextTaskOrCap(sequence_manager_->GetNextDelayedWakeUp(),
                                                         until, /*advance_to_cap=*/true) !=
           MockTimeDomain::NextTaskSource::kNone);
}

void TaskEnvironment::FastForwardUntilNoTasksRemain() {
  FastForwardBy(TimeDelta::Max());
}

void TaskEnvironment::AdvanceClock(TimeDelta delta) {
  CheckMockTime("AdvanceClock()");
  mock_time_domain_->Advance(delta);
}

const TickClock* TaskEnvironment::GetMockTickClock() const {
  CheckMockTime("GetMockTickClock()");
  return mock_time_domain_.get();
}

const Clock* TaskEnvironment::GetMockClock() const {
  CheckMockTime("GetMockClock()");
  return mock_time_domain_.get();
}

TimeTicks TaskEnvironment::NowTicks() const {
  return sequence_manager_->NowTicks();
}

size_t TaskEnvironment::GetPendingMainThreadTaskCount() const {
  sequence_manager_->ReclaimMemory();
  return sequence_manager_->GetPendingTaskCountForTesting();
}

TimeDelta TaskEnvironment::NextMainThreadPendingTaskDelay() const {
  sequence_manager_->ReclaimMemory();
  if (sequence_manager_->HasImmediateWork()) return TimeDelta();
  std::optional<sequence_manager::WakeUp> next = sequence_manager_->GetNextDelayedWakeUp();
  if (!next) return TimeDelta::Max();
  return next->time - NowTicks();
}

bool TaskEnvironment::NextTaskIsDelayed() const {
  const TimeDelta delay = NextMainThreadPendingTaskDelay();
  return !delay.is_zero() && !delay.is_max();
}

}  // namespace test
}  // namespace base
