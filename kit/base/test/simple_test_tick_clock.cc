// Copyright Orvo Studio authors.
#include "base/test/simple_test_tick_clock.h"

#include "base/check.h"

namespace base {

// A non-null start: null TimeTicks means "unset" to much code.
SimpleTestTickClock::SimpleTestTickClock() : now_ticks_(TimeTicks() + Seconds(1)) {}

SimpleTestTickClock::~SimpleTestTickClock() = default;

TimeTicks SimpleTestTickClock::NowTicks() const {
  AutoLock hold(lock_);
  return now_ticks_;
}

void SimpleTestTickClock::Advance(TimeDelta delta) {
  CHECK(!delta.is_negative()) << "a TickClock never goes back";
  AutoLock hold(lock_);
  now_ticks_ += delta;
}

void SimpleTestTickClock::SetNowTicks(TimeTicks ticks) {
  AutoLock hold(lock_);
  now_ticks_ = ticks;
}

}  // namespace base
