// Copyright Orvo Studio authors.
#include "base/time/default_clock.h"

namespace base {

DefaultClock::~DefaultClock() = default;

Time DefaultClock::Now() const {
  return Time::Now();
}

// static
DefaultClock* DefaultClock::GetInstance() {
  // Leaked on purpose: see DefaultTickClock::GetInstance().
  static DefaultClock* const instance = new DefaultClock();
  return instance;
}

}  // namespace base
