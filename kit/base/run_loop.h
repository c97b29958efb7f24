// Copyright Orvo Studio authors.
#ifndef BASE_RUN_LOOP_H_
#define BASE_RUN_LOOP_H_

// Runs the current thread's tasks until quit. A RunLoop is one use of the
// thread's RunLoop::Delegate (its sequence manager): Run() blocks in it,
// Quit() ends it.
//
//   base::RunLoop run_loop;
//   StartAsync(run_loop.QuitClosure());
//   run_loop.Run();   // Returns once the closure ran.
//
// Nesting: Run() inside a task starts a nested loop. A kDefault nested loop
// runs no application tasks unless the thread allows it (tasks running from
// a native nested loop); kNestableTasksAllowed runs them. Non-nestable tasks
// never run nested: they wait for the outermost loop.
// RunUntilIdle() runs what is ready now (and what that posts) and returns
// without waiting for delayed tasks.
//
// Guarantees: Quit() before Run() makes Run() return at once; quitting an
// outer loop while a nested one runs takes effect when the nested one ends.
// Threading: construct, Run() and destroy on one thread, which must have a
// Delegate. Quit(), QuitWhenIdle() and their closures may be called from any
// thread (they hop to the loop's thread); a closure run after the loop is
// gone does nothing.

#include <vector>

#include "base/functional/callback.h"
#include "base/location.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/time/time.h"

namespace base {

class SingleThreadTaskRunner;

class RunLoop {
 public:
  enum class Type {
    kDefault,
    kNestableTasksAllowed,
  };

  class NestingObserver;

  // What runs a thread's loops (the sequence manager). One per thread.
  class Delegate {
   public:
    Delegate();
    Delegate(const Delegate&) = delete;
    Delegate& operator=(const Delegate&) = delete;
    virtual ~Delegate();

    // Runs until Quit(). `application_tasks_allowed` is false for a nested
    // kDefault loop. `timeout` is TimeDelta::Max() (no time-out) here.
    virtual void Run(bool application_tasks_allowed, TimeDelta timeout) = 0;
    // Ends the innermost Run().
    virtual void Quit() = 0;
    // Makes the Delegate look for work again (after a quit-when-idle
    // request arrived while it slept).
    virtual void EnsureWorkScheduled() = 0;

   protected:
    // For the Delegate's idle handling: whether the innermost loop asked to
    // quit once idle.
    bool ShouldQuitWhenIdle();
    bool IsNested() const { return active_run_loops_.size() > 1; }
    bool bound() const { return bound_; }

   private:
    friend class RunLoop;

    bool bound_ = false;
    std::vector<RunLoop*> active_run_loops_;
    std::vector<NestingObserver*> nesting_observers_;
  };

  // Told when a nested loop starts and ends on its thread.
  class NestingObserver {
   public:
    virtual void OnBeginNestedRunLoop() = 0;
    virtual void OnExitNestedRunLoop() {}

   protected:
    virtual ~NestingObserver() = default;
  };

  explicit RunLoop(Type type = Type::kDefault);
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;
  ~RunLoop();

  void Run(const Location& location = Location::Current());
  void RunUntilIdle();
  bool running() const { return running_; }

  void Quit();
  void QuitWhenIdle();
  RepeatingClosure QuitClosure();
  RepeatingClosure QuitWhenIdleClosure();
  // Whether Quit() or QuitWhenIdle() was called.
  bool AnyQuitCalled();

  static bool IsRunningOnCurrentThread();
  static bool IsNestedOnCurrentThread();
  static void AddNestingObserverOnCurrentThread(NestingObserver* observer);
  static void RemoveNestingObserverOnCurrentThread(NestingObserver* observer);

  // Makes `delegate` the current thread's Delegate until it is destroyed.
  static void RegisterDelegateForCurrentThread(Delegate* delegate);

 private:
  friend class Delegate;

  bool BeforeRun();
  void AfterRun();
  bool IsOnOriginThread() const;

  Delegate* const delegate_;
  const Type type_;
  // The thread's task runner, for Quit() from other threads; may be null on a
  // thread that has none yet.
  scoped_refptr<SingleThreadTaskRunner> origin_task_runner_;

  bool running_ = false;
  bool quit_called_ = false;
  bool quit_when_idle_called_ = false;
  bool quit_when_idle_closure_fetched_ = false;
  WeakPtr<RunLoop> weak_this_;

  WeakPtrFactory<RunLoop> weak_factory_{this};
};

}  // namespace base

#endif  // BASE_RUN_LOOP_H_
