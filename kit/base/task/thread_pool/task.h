// Copyright Orvo Studio authors.
#ifndef BASE_TASK_THREAD_POOL_TASK_H_
#define BASE_TASK_THREAD_POOL_TASK_H_

#include <cstdint>
#include <utility>

#include "base/functional/callback.h"
#include "base/location.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/single_thread_task_runner.h"
#include "base/time/time.h"

namespace base::internal {

// One posted closure with what the pool needs to schedule and run it.
//
// A task posted through a sequenced or single-thread runner holds a reference
// to that runner, so the runner lives while it has pending work and is the
// current default runner while the task runs. Parallel tasks hold neither.
//
// Threading: moved from the posting thread to the thread that runs it; never
// shared. Move-only.
struct Task {
  Task() = default;
  // `delay` of zero or less means "as soon as possible": the task is undelayed.
  Task(const Location& posted_from, OnceClosure task, TimeTicks queue_time, TimeDelta delay)
      : posted_from(posted_from),
        task(std::move(task)),
        queue_time(queue_time),
        delayed_run_time(delay.is_positive() ? queue_time + delay : TimeTicks()) {}
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() = default;

  bool is_delayed() const { return !delayed_run_time.is_null(); }

  Location posted_from;
  OnceClosure task;
  TimeTicks queue_time;
  // Null for undelayed tasks.
  TimeTicks delayed_run_time;
  // Orders delayed tasks that are due at the same time: posting order.
  uint64_t sequence_num = 0;
  scoped_refptr<SequencedTaskRunner> sequenced_task_runner_ref;
  scoped_refptr<SingleThreadTaskRunner> single_thread_task_runner_ref;
};

}  // namespace base::internal

#endif  // BASE_TASK_THREAD_POOL_TASK_H_
