// Copyright Orvo Studio authors.
#ifndef BASE_TIME_TIME_OVERRIDE_H_
#define BASE_TIME_TIME_OVERRIDE_H_

// Replacing what Time::Now(), TimeTicks::Now() and ThreadTicks::Now() return,
// for tests that drive time themselves (the mock-time task environment).
//
// Guarantees: while a ScopedTimeClockOverrides lives, every thread's Now()
// calls the given functions; the originals return on destruction. Only one
// may live at a time (checked).
// Threading: create and destroy on one thread while no other thread depends
// on the switch happening at a precise moment; the functions themselves must
// be safe to call from any thread.

#include <atomic>

#include "base/time/time.h"

namespace base {

using TimeNowFunction = Time (*)();
using TimeTicksNowFunction = TimeTicks (*)();
using ThreadTicksNowFunction = ThreadTicks (*)();

namespace subtle {

class ScopedTimeClockOverrides {
 public:
  // A null function leaves that clock as it is.
  ScopedTimeClockOverrides(TimeNowFunction time_override,
                           TimeTicksNowFunction time_ticks_override,
                           ThreadTicksNowFunction thread_ticks_override);
  ScopedTimeClockOverrides(const ScopedTimeClockOverrides&) = delete;
  ScopedTimeClockOverrides& operator=(const ScopedTimeClockOverrides&) = delete;
  ~ScopedTimeClockOverrides();

  static bool overrides_active() { return overrides_active_; }

 private:
  static bool overrides_active_;
};

// The real clocks, whatever overrides are active.
Time TimeNowIgnoringOverride();
Time TimeNowFromSystemTimeIgnoringOverride();
TimeTicks TimeTicksNowIgnoringOverride();
ThreadTicks ThreadTicksNowIgnoringOverride();

}  // namespace subtle

namespace internal {

// The functions Now() calls; they point at the real clocks unless overridden.
extern std::atomic<TimeNowFunction> g_time_now_function;
extern std::atomic<TimeNowFunction> g_time_now_from_system_time_function;
extern std::atomic<TimeTicksNowFunction> g_time_ticks_now_function;
extern std::atomic<ThreadTicksNowFunction> g_thread_ticks_now_function;

}  // namespace internal

}  // namespace base

#endif  // BASE_TIME_TIME_OVERRIDE_H_
