// Copyright Orvo Studio authors.
#include "base/time/time_override.h"

#include "base/check.h"

namespace base {
namespace subtle {

bool ScopedTimeClockOverrides::overrides_active_ = false;

ScopedTimeClockOverrides::ScopedTimeClockOverrides(TimeNowFunction time_override,
                                                   TimeTicksNowFunction time_ticks_override,
                                                   ThreadTicksNowFunction thread_ticks_override) {
  CHECK(!overrides_active_) << "only one ScopedTimeClockOverrides may be active";
  overrides_active_ = true;
  if (time_override) {
    internal::g_time_now_function.store(time_override, std::memory_order_relaxed);
    internal::g_time_now_from_system_time_function.store(time_override,
                                                         std::memory_order_relaxed);
  }
  if (time_ticks_override)
    internal::g_time_ticks_now_function.store(time_ticks_override, std::memory_order_relaxed);
  if (thread_ticks_override)
    internal::g_thread_ticks_now_function.store(thread_ticks_override, std::memory_order_relaxed);
}

ScopedTimeClockOverrides::~ScopedTimeClockOverrides() {
  internal::g_time_now_function.store(&TimeNowIgnoringOverride, std::memory_order_relaxed);
  internal::g_time_now_from_system_time_function.store(&TimeNowFromSystemTimeIgnoringOverride,
                                                       std::memory_order_relaxed);
  internal::g_time_ticks_now_function.store(&TimeTicksNowIgnoringOverride,
                                            std::memory_order_relaxed);
  internal::g_thread_ticks_now_function.store(&ThreadTicksNowIgnoringOverride,
                                              std::memory_order_relaxed);
  overrides_active_ = false;
}

}  // namespace subtle

namespace internal {

std::atomic<TimeNowFunction> g_time_now_function{&subtle::TimeNowIgnoringOverride};
std::atomic<TimeNowFunction> g_time_now_from_system_time_function{
    &subtle::TimeNowFromSystemTimeIgnoringOverride};
std::atomic<TimeTicksNowFunction> g_time_ticks_now_function{
    &subtle::TimeTicksNowIgnoringOverride};
std::atomic<ThreadTicksNowFunction> g_thread_ticks_now_function{
    &subtle::ThreadTicksNowIgnoringOverride};

}  // namespace internal
}  // namespace base
