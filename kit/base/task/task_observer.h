// Copyright Orvo Studio authors.
#ifndef BASE_TASK_TASK_OBSERVER_H_
#define BASE_TASK_TASK_OBSERVER_H_

#include "base/pending_task.h"

namespace base {

// Told before and after each task a sequence manager runs (for tracing,
// metrics, or code that must act between tasks).
// Threading: called on the thread that runs the task; add and remove on that
// thread too. Ownership: borrowed; remove the observer before destroying it.
class TaskObserver {
 public:
  // `was_blocked_or_low_priority` is true when the task waited behind higher
  // priority work.
  virtual void WillProcessTask(const PendingTask& pending_task,
                               bool was_blocked_or_low_priority) = 0;
  virtual void DidProcessTask(const PendingTask& pending_task) = 0;

 protected:
  virtual ~TaskObserver() = default;
};

}  // namespace base

#endif  // BASE_TASK_TASK_OBSERVER_H_
