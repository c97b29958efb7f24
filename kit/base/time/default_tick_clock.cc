// Copyright Orvo Studio authors.
#include "base/time/default_tick_clock.h"

namespace base {

DefaultTickClock::~DefaultTickClock() = default;

TimeTicks DefaultTickClock::NowTicks() const {
  return TimeTicks::Now();
}

// static
const DefaultTickClock* DefaultTickClock::GetInstance() {
  // Leaked on purpose: clocks are borrowed by objects that may be destroyed
  // during exit, after function-local statics.
  static const DefaultTickClock* const instance = new DefaultTickClock();
  return instance;
}

}  // namespace base
