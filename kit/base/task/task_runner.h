// Copyright Orvo Studio authors.
#ifndef BASE_TASK_TASK_RUNNER_H_
#define BASE_TASK_TASK_RUNNER_H_

// Something that runs posted tasks, in no promised order (see
// SequencedTaskRunner for ordering and SingleThreadTaskRunner for affinity).
//
// Threading: every method may be called from any thread. Posting returns
// false when the task can never run (the runner is shut down); the task is
// then destroyed, on the posting thread or later on the runner's.

#include <memory>
#include <optional>
#include <utility>

#include "base/functional/bind.h"
#include "base/functional/callback.h"
#include "base/location.h"
#include "base/memory/ref_counted.h"
#include "base/time/time.h"

namespace base {

struct TaskRunnerTraits;

class TaskRunner : public RefCountedThreadSafe<TaskRunner, TaskRunnerTraits> {
 public:
  bool PostTask(const Location& from_here, OnceClosure task) {
    return PostDelayedTask(from_here, std::move(task), TimeDelta());
  }
  // Runs `task` no sooner than `delay` from now.
  virtual bool PostDelayedTask(const Location& from_here, OnceClosure task, TimeDelta delay) = 0;

  // Runs `task` here, then `reply` on the sequence that called this (which
  // must have a current default SequencedTaskRunner). `reply` is destroyed on
  // that sequence too, even when `task` never runs.
  bool PostTaskAndReply(const Location& from_here, OnceClosure task, OnceClosure reply);

  // Like PostTaskAndReply, handing `task`'s result to `reply`.
  template <typename TaskReturnType, typename ReplyArgType>
  bool PostTaskAndReplyWithResult(const Location& from_here,
                                  OnceCallback<TaskReturnType()> task,
                                  OnceCallback<void(ReplyArgType)> reply) {
    CHECK(task);
    CHECK(reply);
    auto result = std::make_unique<std::optional<TaskReturnType>>();
    auto* result_ptr = result.get();
    return PostTaskAndReply(
        from_here,
        BindOnce(
            [](OnceCallback<TaskReturnType()> task, std::optional<TaskReturnType>* result) {
              result->emplace(std::move(task).Run());
            },
            std::move(task), Unretained(result_ptr)),
        BindOnce(
            [](OnceCallback<void(ReplyArgType)> reply,
               std::unique_ptr<std::optional<TaskReturnType>> result) {
              std::move(reply).Run(std::move(**result));
            },
            std::move(reply), std::move(result)));
  }

 protected:
  friend struct TaskRunnerTraits;
  TaskRunner() = default;
  virtual ~TaskRunner() = default;
  // Called when the last reference goes away; deletes by default.
  virtual void OnDestruct() const { delete this; }
};

struct TaskRunnerTraits {
  static void Destruct(const TaskRunner* task_runner) { task_runner->OnDestruct(); }
};

}  // namespace base

#endif  // BASE_TASK_TASK_RUNNER_H_
