// Copyright Orvo Studio authors.
#ifndef BASE_TEST_TASK_ENVIRONMENT_H_
#define BASE_TEST_TASK_ENVIRONMENT_H_

// The task setting of a unit test: a main thread with a task queue (so
// RunLoop, timers and GetCurrentDefault() work) and, unless the environment
// is single-threaded, a thread pool for base::ThreadPool.
//
//   class EncoderTest : public testing::Test {
//    protected:
//     base::test::TaskEnvironment task_environment_{
//         base::test::TaskEnvironment::TimeSource::MOCK_TIME};
//   };
//   ...
//   task_environment_.FastForwardBy(base::Seconds(30));
//
// MOCK_TIME: TimeTicks::Now(), Time::Now() and the environment's tick clock
// move only when the test moves them (FastForwardBy, FastForwardUntil-
// NoTasksRemain, AdvanceClock), or when RunLoop::Run() finds both the main
// thread and the pool idle and jumps to the next delayed task. Delayed tasks
// of the main thread and the pool then run in run-time order. RunUntilIdle()
// never moves time.
// MainThreadType::IO gives the main thread a FileDescriptorWatcher scope.
//
// Guarantees: the pool exists for the environment's lifetime; on
// destruction it is flushed, shut down and joined, then main-thread tasks
// still pending are destroyed unrun.
// Threading: create, use and destroy on the test's main thread; one
// environment at a time (checked).

#include <memory>
#include <optional>

#include "base/memory/scoped_refptr.h"
#include "base/task/sequence_manager/sequence_manager.h"
#include "base/task/single_thread_task_runner.h"
#include "base/time/clock.h"
#include "base/time/tick_clock.h"
#include "base/time/time.h"

namespace base {

class FileDescriptorWatcher;

namespace subtle {
class ScopedTimeClockOverrides;
}

namespace test {

class TaskEnvironment {
 public:
  enum class TimeSource {
    DEFAULT,
    SYSTEM_TIME,
    MOCK_TIME,
  };

  enum class MainThreadType {
    DEFAULT,
    UI,
    IO,
  };

  enum class ThreadingMode {
    DEFAULT,
    MULTIPLE_THREADS,
    MAIN_THREAD_ONLY,
  };

  // Any mix of the enums above, each at most once:
  //   TaskEnvironment env(TimeSource::MOCK_TIME, MainThreadType::IO);
  template <typename... Traits>
  explicit TaskEnvironment(Traits... traits) : TaskEnvironment(MakeOptions(traits...)) {}
  TaskEnvironment(const TaskEnvironment&) = delete;
  TaskEnvironment& operator=(const TaskEnvironment&) = delete;
  virtual ~TaskEnvironment();

  scoped_refptr<SingleThreadTaskRunner> GetMainThreadTaskRunner();
  // Whether a main-thread task is ready to run now.
  bool MainThreadIsIdle() const;

  // Runs main-thread and pool tasks until none is ready in either (delayed
  // tasks that are not due stay queued; time does not move).
  void RunUntilIdle();

  // Mock time only. Runs every task due within `delta` (in run-time order,
  // including those they post), moving time to each one, and leaves time
  // `delta` later.
  void FastForwardBy(TimeDelta delta);
  // Mock time only. Fast-forwards until no delayed task remains (forever
  // with a running RepeatingTimer).
  void FastForwardUntilNoTasksRemain();
  // Mock time only. Moves time without running anything.
  void AdvanceClock(TimeDelta delta);

  // Mock time only: the environment's clocks.
  const TickClock* GetMockTickClock() const;
  const Clock* GetMockClock() const;
  // Now on the environment's clock (real or mock).
  TimeTicks NowTicks() const;

  // Main-thread tasks pending, delayed ones included, cancelled ones not.
  size_t GetPendingMainThreadTaskCount() const;
  // Zero when a task is ready, TimeDelta::Max() when nothing is pending.
  TimeDelta NextMainThreadPendingTaskDelay() const;
  // True when no main-thread task is ready but a delayed one is pending.
  bool NextTaskIsDelayed() const;

 protected:
  struct Options {
    TimeSource time_source = TimeSource::DEFAULT;
    MainThreadType main_thread_type = MainThreadType::DEFAULT;
    ThreadingMode threading_mode = ThreadingMode::DEFAULT;
  };

  explicit TaskEnvironment(const Options& options);

  static void ApplyTrait(Options* options, TimeSource value) { options->time_source = value; }
  static void ApplyTrait(Options* options, MainThreadType value) {
    options->main_thread_type = value;
  }
  static void ApplyTrait(Options* options, ThreadingMode value) {
    options->threading_mode = value;
  }
  template <typename... Traits>
  static Options MakeOptions(Traits... traits) {
    Options options;
    (ApplyTrait(&options, traits), ...);
    return options;
  }

 private:
  class MockTimeDomain;

  bool HasThreadPool() const { return options_.threading_mode != ThreadingMode::MAIN_THREAD_ONLY; }
  void CheckMockTime(const char* caller) const;
  void ShutDownAndJoinThreadPool();

  const Options options_;
  std::unique_ptr<MockTimeDomain> mock_time_domain_;
  std::unique_ptr<subtle::ScopedTimeClockOverrides> time_overrides_;
  std::unique_ptr<sequence_manager::SequenceManager> sequence_manager_;
  sequence_manager::TaskQueue::Handle task_queue_;
  scoped_refptr<SingleThreadTaskRunner> task_runner_;
  std::unique_ptr<FileDescriptorWatcher> file_descriptor_watcher_;
};

// A TaskEnvironment without a thread pool.
class SingleThreadTaskEnvironment : public TaskEnvironment {
 public:
  template <typename... Traits>
  explicit SingleThreadTaskEnvironment(Traits... traits)
      : TaskEnvironment(MakeOptions(traits..., ThreadingMode::MAIN_THREAD_ONLY)) {}
};

}  // namespace test
}  // namespace base

#endif  // BASE_TEST_TASK_ENVIRONMENT_H_
