// Copyright Orvo Studio authors.
#ifndef BASE_METRICS_USER_METRICS_H_
#define BASE_METRICS_USER_METRICS_H_

// User actions ("the user pressed Start"): each recorded action is handed,
// with the time it happened, to every registered callback.
//
// Threading: RecordAction() may be called from any thread. With a task runner
// set (SetRecordActionTaskRunner), callbacks run on it: calls from other
// threads are posted there. Without one they run on the recording thread.
// Add and remove callbacks on the thread that records, or the task runner's.

#include <string>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/metrics/user_metrics_action.h"
#include "base/task/single_thread_task_runner.h"
#include "base/time/time.h"

namespace base {

void RecordAction(const UserMetricsAction& action);
// For names built at run time.
void RecordComputedAction(const std::string& action);

using ActionCallback = RepeatingCallback<void(const std::string&, TimeTicks)>;
void AddActionCallback(const ActionCallback& callback);
// Removes a callback added before (compared by identity).
void RemoveActionCallback(const ActionCallback& callback);

void SetRecordActionTaskRunner(scoped_refptr<SingleThreadTaskRunner> task_runner);
scoped_refptr<SingleThreadTaskRunner> GetRecordActionTaskRunner();

}  // namespace base

#endif  // BASE_METRICS_USER_METRICS_H_
