// Copyright Orvo Studio authors.
#ifndef BASE_TIME_TICK_CLOCK_H_
#define BASE_TIME_TICK_CLOCK_H_

#include "base/time/time.h"

namespace base {

// A source of monotonic time. Code that waits or measures takes one so that
// tests can substitute mock time (TaskEnvironment::GetMockTickClock()).
// Threading: implementations must be callable from any thread.
// Ownership: borrowed; the clock must outlive every user.
class TickClock {
 public:
  virtual ~TickClock() = default;
  virtual TimeTicks NowTicks() const = 0;
};

}  // namespace base

#endif  // BASE_TIME_TICK_CLOCK_H_
