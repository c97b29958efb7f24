// Copyright Orvo Studio authors.
#ifndef BASE_TIME_CLOCK_H_
#define BASE_TIME_CLOCK_H_

#include "base/time/time.h"

namespace base {

// A source of wall-clock time, for code that tests want to drive with a
// controlled clock. Threading: implementations must be callable from any
// thread. Ownership: borrowed; the clock must outlive every user.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Time Now() const = 0;
};

}  // namespace base

#endif  // BASE_TIME_CLOCK_H_
