// Copyright Orvo Studio authors.
#ifndef BASE_TASK_SEQUENCED_TASK_RUNNER_H_
#define BASE_TASK_SEQUENCED_TASK_RUNNER_H_

// A task runner that runs its tasks one at a time, in the order of their
// delays and, for equal run times, the order they were posted.
//
// A non-nestable task never runs inside a nested RunLoop: it waits until the
// outer loop runs again.
//
// GetCurrentDefault() is the runner of the sequence that runs the calling
// code; it is set by the scheduler that runs that sequence through a
// CurrentDefaultHandle.

#include <memory>

#include "base/task/task_runner.h"

namespace base {

class SequencedTaskRunner : public TaskRunner {
 public:
  bool PostNonNestableTask(const Location& from_here, OnceClosure task) {
    return PostNonNestableDelayedTask(from_here, std::move(task), TimeDelta());
  }
  virtual bool PostNonNestableDelayedTask(const Location& from_here, OnceClosure task,
                                          TimeDelta delay) = 0;

  // True when called from the sequence this runner runs tasks on.
  virtual bool RunsTasksInCurrentSequence() const = 0;

  // Destroys `object` on this sequence, later. When posting fails the object
  // is leaked rather than destroyed on the wrong sequence.
  template <typename T>
  bool DeleteSoon(const Location& from_here, std::unique_ptr<T> object) {
    if (!object) return false;
    T* raw = object.release();
    return DeleteOrReleaseSoonInternal(
        from_here, BindOnce([](T* p) { delete p; }, raw));
  }
  template <typename T>
  bool DeleteSoon(const Location& from_here, const T* object) {
    if (!object) return false;
    return DeleteOrReleaseSoonInternal(from_here,
                                       BindOnce([](const T* p) { delete p; }, object));
  }
  template <typename T>
  void ReleaseSoon(const Location& from_here, scoped_refptr<T>&& object) {
    if (!object) return;
    T* raw = object.release();
    DeleteOrReleaseSoonInternal(from_here, BindOnce([](T* p) { p->Release(); }, raw));
  }

  // The current sequence's default runner. Stops the process when there is
  // none (see HasCurrentDefault()).
  static const scoped_refptr<SequencedTaskRunner>& GetCurrentDefault();
  static bool HasCurrentDefault();

  // Makes `task_runner` the current default of this thread for its lifetime.
  // Scopes nest: the previous default comes back when the handle goes away.
  class CurrentDefaultHandle {
   public:
    explicit CurrentDefaultHandle(scoped_refptr<SequencedTaskRunner> task_runner);
    CurrentDefaultHandle(const CurrentDefaultHandle&) = delete;
    CurrentDefaultHandle& operator=(const CurrentDefaultHandle&) = delete;
    ~CurrentDefaultHandle();

   private:
    friend class SequencedTaskRunner;
    scoped_refptr<SequencedTaskRunner> task_runner_;
    CurrentDefaultHandle* previous_;
  };

 protected:
  ~SequencedTaskRunner() override = default;

 private:
  bool DeleteOrReleaseSoonInternal(const Location& from_here, OnceClosure deleter);
};

// Deletes on a given sequence; for std::unique_ptr<T, OnTaskRunnerDeleter>.
struct OnTaskRunnerDeleter {
  explicit OnTaskRunnerDeleter(scoped_refptr<SequencedTaskRunner> task_runner)
      : task_runner_(std::move(task_runner)) {}
  OnTaskRunnerDeleter() = default;
  template <typename T>
  void operator()(const T* p) {
    if (!p) return;
    if (task_runner_->RunsTasksInCurrentSequence())
      delete p;
    else
      task_runner_->DeleteSoon(FROM_HERE, p);
  }
  scoped_refptr<SequencedTaskRunner> task_runner_;
};

}  // namespace base

#endif  // BASE_TASK_SEQUENCED_TASK_RUNNER_H_
