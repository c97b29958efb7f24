// Copyright Orvo Studio authors.
#ifndef BASE_TASK_SEQUENCE_MANAGER_WAKE_UP_H_
#define BASE_TASK_SEQUENCE_MANAGER_WAKE_UP_H_

#include "base/time/time.h"

namespace base {
namespace sequence_manager {

// When a sequence manager next needs to run a delayed task.
struct WakeUp {
  TimeTicks time;
  TimeDelta leeway;

  bool operator==(const WakeUp& other) const = default;
};

}  // namespace sequence_manager
}  // namespace base

#endif  // BASE_TASK_SEQUENCE_MANAGER_WAKE_UP_H_
