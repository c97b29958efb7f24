// Copyright Orvo Studio authors.
#include "base/timer/deadline_timer.h"

#include <utility>

#include "base/check.h"

namespace base {

DeadlineTimer::~DeadlineTimer() = default;

void DeadlineTimer::Start(const Location& posted_from, TimeTicks deadline,
                          OnceClosure user_task) {
  CHECK(user_task);
  user_task_ = std::move(user_task);
  if (deadline.is_max()) {
    // "Never": stay running without scheduling anything.
    AbandonScheduledTask();
    posted_from_ = posted_from;
    is_running_ = true;
    return;
  }
  ScheduleAt(posted_from, deadline);
}

void DeadlineTimer::RunUserTask() {
  is_running_ = false;
  OnceClosure task = std::move(user_task_);
  std::move(task).Run();
}

}  // namespace base
