// Copyright Orvo Studio authors.
#ifndef BASE_TASK_SEQUENCE_MANAGER_TIME_DOMAIN_H_
#define BASE_TASK_SEQUENCE_MANAGER_TIME_DOMAIN_H_

#include <optional>

#include "base/task/sequence_manager/wake_up.h"
#include "base/time/tick_clock.h"

namespace base {
namespace sequence_manager {

// A clock that a sequence manager uses instead of the real one and that
// decides when time moves (mock time in tests). With a TimeDomain set, the
// manager never sleeps until a delayed task: when the thread is idle it asks
// the domain whether to jump to the next wake-up.
// Threading: NowTicks() from any thread; MaybeFastForwardToWakeUp() on the
// manager's thread. Ownership: borrowed; must outlive its use by the manager.
class TimeDomain : public TickClock {
 public:
  // Called when the thread has no ready task. Returns true when it moved time
  // so that a task became ready. `quit_when_idle_requested` is true inside
  // RunUntilIdle(), which must not move time.
  virtual bool MaybeFastForwardToWakeUp(std::optional<WakeUp> next_wake_up,
                                        bool quit_when_idle_requested) = 0;
};

}  // namespace sequence_manager
}  // namespace base

#endif  // BASE_TASK_SEQUENCE_MANAGER_TIME_DOMAIN_H_
