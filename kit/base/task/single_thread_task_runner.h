// Copyright Orvo Studio authors.
#ifndef BASE_TASK_SINGLE_THREAD_TASK_RUNNER_H_
#define BASE_TASK_SINGLE_THREAD_TASK_RUNNER_H_

// A sequenced task runner whose tasks all run on one thread.

#include "base/task/sequenced_task_runner.h"

namespace base {

class SingleThreadTaskRunner : public SequencedTaskRunner {
 public:
  bool BelongsToCurrentThread() const { return RunsTasksInCurrentSequence(); }

  // The current thread's default single-thread runner. Stops the process when
  // there is none (see HasCurrentDefault()).
  static const scoped_refptr<SingleThreadTaskRunner>& GetCurrentDefault();
  static bool HasCurrentDefault();

  // Makes `task_runner` the current default of this thread (both as a single-
  // thread and as a sequenced runner) for its lifetime.
  class CurrentDefaultHandle {
   public:
    explicit CurrentDefaultHandle(scoped_refptr<SingleThreadTaskRunner> task_runner);
    CurrentDefaultHandle(const CurrentDefaultHandle&) = delete;
    CurrentDefaultHandle& operator=(const CurrentDefaultHandle&) = delete;
    ~CurrentDefaultHandle();

   private:
    friend class SingleThreadTaskRunner;
    scoped_refptr<SingleThreadTaskRunner> task_runner_;
    CurrentDefaultHandle* previous_;
    SequencedTaskRunner::CurrentDefaultHandle sequenced_handle_;
  };

 protected:
  ~SingleThreadTaskRunner() override = default;
};

}  // namespace base

#endif  // BASE_TASK_SINGLE_THREAD_TASK_RUNNER_H_
