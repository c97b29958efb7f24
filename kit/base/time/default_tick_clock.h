// Copyright Orvo Studio authors.
#ifndef BASE_TIME_DEFAULT_TICK_CLOCK_H_
#define BASE_TIME_DEFAULT_TICK_CLOCK_H_

#include "base/time/tick_clock.h"

namespace base {

// TimeTicks::Now() as a TickClock (so it follows time overrides too).
// The instance is a process-wide singleton that is never destroyed.
class DefaultTickClock : public TickClock {
 public:
  ~DefaultTickClock() override;
  TimeTicks NowTicks() const override;
  static const DefaultTickClock* GetInstance();
};

}  // namespace base

#endif  // BASE_TIME_DEFAULT_TICK_CLOCK_H_
