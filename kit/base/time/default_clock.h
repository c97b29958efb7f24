// Copyright Orvo Studio authors.
#ifndef BASE_TIME_DEFAULT_CLOCK_H_
#define BASE_TIME_DEFAULT_CLOCK_H_

#include "base/time/clock.h"

namespace base {

// Time::Now() as a Clock (so it follows time overrides too).
// The instance is a process-wide singleton that is never destroyed.
class DefaultClock : public Clock {
 public:
  ~DefaultClock() override;
  Time Now() const override;
  static DefaultClock* GetInstance();
};

}  // namespace base

#endif  // BASE_TIME_DEFAULT_CLOCK_H_
