// Copyright Orvo Studio authors.
#include "base/pending_task.h"

#include <utility>

namespace base {

PendingTask::PendingTask() = default;

PendingTask::PendingTask(const Location& posted_from, OnceClosure task, TimeTicks queue_time,
                         TimeTicks delayed_run_time, Nestable nestable)
    : task(std::move(task)),
      posted_from(posted_from),
      queue_time(queue_time),
      delayed_run_time(delayed_run_time),
      nestable(nestable) {}

PendingTask::PendingTask(PendingTask&& other) = default;
PendingTask& PendingTask::operator=(PendingTask&& other) = default;
PendingTask::~PendingTask() = default;

}  // namespace base
