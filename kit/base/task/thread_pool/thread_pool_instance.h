// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_THREAD_POOL_INSTANCE_H_
#define BASE_TASK_THREAD_POOL_THREAD_POOL_INSTANCE_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "base/functional/callback.h"
#include "base/task/task_traits.h"
#include "base/time/time.h"

namespace base {

class TickClock;

// The process's thread pool: worker threads that run the tasks posted with
// base::ThreadPool (base/task/thread_pool.h). This class creates, starts and
// stops it; posting goes through base::ThreadPool.
//
//   base::ThreadPoolInstance::Create("streamcore");
//   base::ThreadPoolInstance::Get()->Start({/*max_num_foreground_threads=*/7});
//   ...
//   base::ThreadPoolInstance::Get()->Shutdown();
//
// Workers: `max_num_foreground_threads` foreground workers named
// "<name>Foreground<N>" and two background workers "<name>Background<N>" for
// BEST_EFFORT tasks (N from 0), all started by Start(). Tasks may be posted
// between Create() and Start(); they run once Start() is called.
//
// Shutdown(): from then on CONTINUE_ON_SHUTDOWN and SKIP_ON_SHUTDOWN tasks
// that have not started never run and posting them fails; BLOCK_SHUTDOWN tasks
// still run and Shutdown() returns once they and the SKIP_ON_SHUTDOWN tasks
// already running are done. Workers stay alive (a CONTINUE_ON_SHUTDOWN task
// may still be running); only tests join them, with JoinForTesting().
//
// Threading: Create(), Set(), Start(), Shutdown() and JoinForTesting() on the
// thread that owns the pool (normally the main thread); Get() and the testing
// queries from any thread. Ownership: the instance set by Create() or Set()
// is owned by this class until the next Set().
class ThreadPoolInstance {
 public:
  struct InitParams {
    explicit InitParams(size_t max_num_foreground_threads);
    InitParams(size_t max_num_foreground_threads, size_t max_num_utility_threads);

    size_t max_num_foreground_threads;
    // Kept for callers written against the split pool; utility tasks share
    // the foreground workers here.
    size_t max_num_utility_threads;
  };

  // Keeps every task of the pool from starting while it exists (tasks already
  // running continue). Scopes nest with each other and with best-effort fences.
  class ScopedExecutionFence {
   public:
    ScopedExecutionFence();
    ScopedExecutionFence(const ScopedExecutionFence&) = delete;
    ScopedExecutionFence& operator=(const ScopedExecutionFence&) = delete;
    ~ScopedExecutionFence();
  };

  // Keeps BEST_EFFORT tasks from starting while it exists.
  class ScopedBestEffortExecutionFence {
   public:
    ScopedBestEffortExecutionFence();
    ScopedBestEffortExecutionFence(const ScopedBestEffortExecutionFence&) = delete;
    ScopedBestEffortExecutionFence& operator=(const ScopedBestEffortExecutionFence&) = delete;
    ~ScopedBestEffortExecutionFence();
  };

  virtual ~ThreadPoolInstance();

  // Creates the pool named `name` (the prefix of its thread names) and makes
  // it the process's pool. Stops the process when one exists already.
  static void Create(std::string_view name);
  // Start() with one foreground worker per processor but one, at least three.
  static void StartWithDefaultParams();
  static void CreateAndStartWithDefaultParams(std::string_view name);

  // Replaces the process's pool, destroying the previous one (which must have
  // been joined if it was started). Null leaves none.
  static void Set(std::unique_ptr<ThreadPoolInstance> thread_pool);
  // The process's pool, or null.
  static ThreadPoolInstance* Get();

  virtual void Start(const InitParams& init_params) = 0;
  virtual bool WasStarted() const = 0;
  virtual void Shutdown() = 0;

  // Blocks until no undelayed task is queued or running (delayed tasks count
  // once they are due). Not from a pool task.
  virtual void FlushForTesting() = 0;
  // Runs `flush_callback` once no undelayed task is queued or running, on
  // this thread at once when that is already so, else on the worker that
  // finished the last task. The callback must be short and must not post.
  virtual void FlushAsyncForTesting(OnceClosure flush_callback) = 0;
  // Makes the workers leave after their current task and joins them; queued
  // tasks never run and posting fails from then on. Once only.
  virtual void JoinForTesting() = 0;

  // How many tasks with `traits` may run at once while none blocks: the
  // number of workers of the group that runs them.
  virtual size_t GetMaxConcurrentNonBlockedTasksWithTraitsDeprecated(
      const TaskTraits& traits) const = 0;

  // Mock time. The pool reads time from `tick_clock` (which must outlive it)
  // to decide when delayed tasks are due; with a test clock the test's task
  // environment advances it and calls ProcessRipeDelayedTasksForTesting().
  virtual void SetTickClockForTesting(const TickClock* tick_clock) = 0;
  // Queues every delayed task that is due on the pool's clock.
  virtual void ProcessRipeDelayedTasksForTesting() = 0;
  // When the next delayed task is due; nothing when none is held.
  virtual std::optional<TimeTicks> NextScheduledRunTimeForTesting() const = 0;

 protected:
  ThreadPoolInstance();

 private:
  virtual void BeginFence() = 0;
  virtual void EndFence() = 0;
  virtual void BeginBestEffortFence() = 0;
  virtual void EndBestEffortFence() = 0;
};

}  // namespace base

#endif  // BASE_TASK_THREAD_POOL_THREAD_POOL_INSTANCE_H_
