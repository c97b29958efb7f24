// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_H_
#define BASE_TASK_THREAD_POOL_H_

// Posting to the process's thread pool (see thread_pool/thread_pool_instance.h
// for creating and starting it).
//
//   base::ThreadPool::PostTask(FROM_HERE, {base::MayBlock()},
//                              base::BindOnce(&SaveFile, path, std::move(data)));
//
//   auto runner = base::ThreadPool::CreateSequencedTaskRunner(
//       {base::TaskPriority::USER_VISIBLE});
//   runner->PostTask(FROM_HERE, base::BindOnce(&Cache::Load, base::Unretained(cache)));
//
// Tasks posted without a runner, and tasks of a CreateTaskRunner() runner,
// may run in any order and at the same time. A sequenced runner runs its
// tasks one at a time in posting order, each with the runner as the current
// default (SequencedTaskRunner::GetCurrentDefault()) and the sequence's token
// set; a single-thread runner also keeps them on one thread.
//
// Posting returns false (and destroys the task) when the task can never run:
// shutdown has begun and its traits let it be skipped, or the pool is gone.
// Calling any of these before a pool exists stops the process.
//
// Threading: any thread.

#include "base/functional/callback.h"
#include "base/location.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/single_thread_task_runner.h"
#include "base/task/task_runner.h"
#include "base/task/task_traits.h"
#include "base/time/time.h"

namespace base {

enum class SingleThreadTaskRunnerThreadMode {
  // The runner shares its thread with other SHARED runners of the same kind.
  SHARED,
  // The runner has a thread of its own, which goes when the runner goes.
  DEDICATED,
};

class ThreadPool {
 public:
  ThreadPool() = delete;

  static bool PostTask(const Location& from_here, OnceClosure task);
  static bool PostTask(const Location& from_here, const TaskTraits& traits, OnceClosure task);
  static bool PostDelayedTask(const Location& from_here, OnceClosure task, TimeDelta delay);
  static bool PostDelayedTask(const Location& from_here, const TaskTraits& traits,
                              OnceClosure task, TimeDelta delay);

  // Runs `task` in the pool, then `reply` on the calling sequence (which must
  // have a current default runner). `reply` is destroyed there too when
  // `task` never runs.
  static bool PostTaskAndReply(const Location& from_here, OnceClosure task, OnceClosure reply);
  static bool PostTaskAndReply(const Location& from_here, const TaskTraits& traits,
                               OnceClosure task, OnceClosure reply);

  // Like PostTaskAndReply(), handing `task`'s result to `reply`.
  template <typename TaskReturnType, typename ReplyArgType>
  static bool PostTaskAndReplyWithResult(const Location& from_here,
                                         OnceCallback<TaskReturnType()> task,
                                         OnceCallback<void(ReplyArgType)> reply) {
    return PostTaskAndReplyWithResult(from_here, TaskTraits(), std::move(task), std::move(reply));
  }
  template <typename TaskReturnType, typename ReplyArgType>
  static bool PostTaskAndReplyWithResult(const Location& from_here, const TaskTraits& traits,
                                         OnceCallback<TaskReturnType()> task,
                                         OnceCallback<void(ReplyArgType)> reply) {
    return CreateTaskRunner(traits)->PostTaskAndReplyWithResult(from_here, std::move(task),
                                                                std::move(reply));
  }

  static scoped_refptr<TaskRunner> CreateTaskRunner(const TaskTraits& traits);
  static scoped_refptr<SequencedTaskRunner> CreateSequencedTaskRunner(const TaskTraits& traits);
  static scoped_refptr<SingleThreadTaskRunner> CreateSingleThreadTaskRunner(
      const TaskTraits& traits,
      SingleThreadTaskRunnerThreadMode thread_mode = SingleThreadTaskRunnerThreadMode::SHARED);
};

}  // namespace base

#endif  // BASE_TASK_THREAD_POOL_H_
