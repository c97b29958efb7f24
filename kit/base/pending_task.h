// Copyright Orvo Studio authors.
#ifndef BASE_PENDING_TASK_H_
#define BASE_PENDING_TASK_H_

// A task waiting in a queue: the closure, where it was posted, and when it
// may run. Task observers see tasks in this form.

#include <cstdint>

#include "base/functional/callback.h"
#include "base/location.h"
#include "base/time/time.h"

namespace base {

enum class Nestable : uint8_t {
  kNonNestable,
  kNestable,
};

struct PendingTask {
  PendingTask();
  PendingTask(const Location& posted_from, OnceClosure task, TimeTicks queue_time = TimeTicks(),
              TimeTicks delayed_run_time = TimeTicks(), Nestable nestable = Nestable::kNestable);
  PendingTask(PendingTask&& other);
  PendingTask& operator=(PendingTask&& other);
  ~PendingTask();

  // The time this task may run: `delayed_run_time` for a delayed task,
  // otherwise the time it was posted.
  TimeTicks GetDesiredExecutionTime() const {
    return delayed_run_time.is_null() ? queue_time : delayed_run_time;
  }

  OnceClosure task;
  Location posted_from;
  // When it was posted (on the queue's clock).
  TimeTicks queue_time;
  // Null for a task to run as soon as possible.
  TimeTicks delayed_run_time;
  // Breaks ties between tasks with the same run time: lower runs first.
  uint64_t sequence_num = 0;
  Nestable nestable = Nestable::kNestable;
};

}  // namespace base

#endif  // BASE_PENDING_TASK_H_
