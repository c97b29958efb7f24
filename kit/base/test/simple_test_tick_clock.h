// Copyright Orvo Studio authors.
#ifndef BASE_TEST_SIMPLE_TEST_TICK_CLOCK_H_
#define BASE_TEST_SIMPLE_TEST_TICK_CLOCK_H_

#include "base/synchronization/lock.h"
#include "base/time/tick_clock.h"

namespace base {

// A TickClock that moves only when told. Starts at a non-null time.
// Threading: any thread.
class SimpleTestTickClock : public TickClock {
 public:
  SimpleTestTickClock();
  ~SimpleTestTickClock() override;

  TimeTicks NowTicks() const override;
  // `delta` must not be negative.
  void Advance(TimeDelta delta);
  void SetNowTicks(TimeTicks ticks);

 private:
  mutable Lock lock_;
  TimeTicks now_ticks_;
};

}  // namespace base

#endif  // BASE_TEST_SIMPLE_TEST_TICK_CLOCK_H_
