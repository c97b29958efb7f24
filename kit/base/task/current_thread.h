// Copyright Orvo Studio authors.
#ifndef BASE_TASK_CURRENT_THREAD_H_
#define BASE_TASK_CURRENT_THREAD_H_

// The calling thread's task scheduler (its sequence manager), as seen by code
// that runs on it: task observers, and whether tasks may run inside a native
// nested loop (a modal loop of the window system started from a task).
//
//   {
//     base::CurrentThread::ScopedAllowApplicationTasksInNativeNestedLoop allow;
//     RunModalDialog();  // Tasks keep running inside the dialog's loop.
//   }
//
// Threading: everything on the thread the handle was taken on.

#include "base/functional/callback.h"
#include "base/task/task_observer.h"

namespace base {

namespace sequence_manager::internal {
class SequenceManagerImpl;
}

class CurrentThread {
 public:
  // The calling thread's; a null handle on a thread without a sequence
  // manager.
  static CurrentThread Get();
  // Whether the calling thread has a sequence manager.
  static bool IsSet();

  CurrentThread(const CurrentThread&) = default;
  CurrentThread& operator=(const CurrentThread&) = default;

  bool IsNull() const { return current_ == nullptr; }
  explicit operator bool() const { return !IsNull(); }

  // Observers of every task the thread runs. The thread must be set.
  void AddTaskObserver(TaskObserver* task_observer);
  void RemoveTaskObserver(TaskObserver* task_observer);

  bool ApplicationTasksAllowedInNativeNestedLoop() const;

  // Runs `on_next_idle_callback` on this thread the next time it has no
  // ready task and is about to wait (once; register again for the next).
  void RegisterOnNextIdleCallback(OnceClosure on_next_idle_callback);

  // While one lives, a nested loop of the kDefault kind (a native nested
  // loop) runs the thread's tasks; the previous state comes back when it
  // ends, so scopes nest. The calling thread must be set.
  class ScopedAllowApplicationTasksInNativeNestedLoop {
   public:
    ScopedAllowApplicationTasksInNativeNestedLoop();
    ScopedAllowApplicationTasksInNativeNestedLoop(
        const ScopedAllowApplicationTasksInNativeNestedLoop&) = delete;
    ScopedAllowApplicationTasksInNativeNestedLoop& operator=(
        const ScopedAllowApplicationTasksInNativeNestedLoop&) = delete;
    ~ScopedAllowApplicationTasksInNativeNestedLoop();

   private:
    sequence_manager::internal::SequenceManagerImpl* const sequence_manager_;
    const bool previous_state_;
  };

 private:
  explicit CurrentThread(sequence_manager::internal::SequenceManagerImpl* current)
      : current_(current) {}

  sequence_manager::internal::SequenceManagerImpl* current_;
};

}  // namespace base

#endif  // BASE_TASK_CURRENT_THREAD_H_
