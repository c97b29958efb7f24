// Copyright Orvo Studio authors.
#include "base/time/time.h"

#include <stdio.h>
#include <time.h>

#include <ostream>

#include "base/check.h"
#include "base/time/time_override.h"

namespace base {

namespace {

int64_t ClockNowMicros(clockid_t clock) {
  timespec ts;
  // These clocks exist on every Linux this runs on; failing here means a
  // broken system, not bad input.
  CHECK(clock_gettime(clock, &ts) == 0) << "clock_gettime(" << clock << ")";
  return static_cast<int64_t>(ts.tv_sec) * Time::kMicrosecondsPerSecond + ts.tv_nsec / 1000;
}

// Floor division and modulo, so that instants before 1970 explode correctly.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

// TimeDelta -----------------------------------------------------------------

timespec TimeDelta::ToTimeSpec() const {
  if (is_max()) return {std::numeric_limits<time_t>::max(), 999'999'999};
  if (is_min()) return {std::numeric_limits<time_t>::min(), 0};
  const int64_t seconds = FloorDiv(delta_, kMicrosPerSecond);
  const int64_t micros = delta_ - seconds * kMicrosPerSecond;
  return {static_cast<time_t>(seconds), static_cast<long>(micros * 1000)};
}

TimeDelta TimeDelta::FloorToMultiple(TimeDelta interval) const {
  CHECK(interval.is_positive());
  if (is_inf()) return *this;
  if (interval.is_inf()) return is_negative() ? Min() : TimeDelta();
  return TimeDelta(FloorDiv(delta_, interval.delta_) * interval.delta_);
}

TimeDelta TimeDelta::CeilToMultiple(TimeDelta interval) const {
  CHECK(interval.is_positive());
  if (is_inf()) return *this;
  if (interval.is_inf()) return is_positive() ? Max() : TimeDelta();
  const TimeDelta floor = FloorToMultiple(interval);
  return floor == *this ? floor : floor + interval;
}

TimeDelta TimeDelta::RoundToMultiple(TimeDelta interval) const {
  CHECK(interval.is_positive());
  if (is_inf() || interval.is_inf()) return is_inf() ? *this : TimeDelta();
  const TimeDelta floor = FloorToMultiple(interval);
  const TimeDelta rest = *this - floor;
  // Halves round away from zero, as std::round does.
  const bool up = is_negative() ? rest * 2 > interval : rest * 2 >= interval;
  return up ? floor + interval : floor;
}

std::ostream& operator<<(std::ostream& os, TimeDelta delta) {
  return os << delta.InSecondsF() << " s";
}

// Time ----------------------------------------------------------------------

bool Time::Exploded::HasValidValues() const {
  auto in = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
  return in(month, 1, 12) && in(day_of_week, 0, 6) && in(day_of_month, 1, 31) &&
         in(hour, 0, 23) && in(minute, 0, 59) && in(second, 0, 60) && in(millisecond, 0, 999);
}

Time Time::Now() {
  return internal::g_time_now_function.load(std::memory_order_relaxed)();
}

Time Time::NowFromSystemTime() {
  return internal::g_time_now_from_system_time_function.load(std::memory_order_relaxed)();
}

Time Time::FromTimeT(time_t tt) {
  if (tt == 0) return Time();
  if (tt == std::numeric_limits<time_t>::max()) return Max();
  return UnixEpoch() + Seconds(static_cast<int64_t>(tt));
}

time_t Time::ToTimeT() const {
  if (is_null()) return 0;
  if (is_max()) return std::numeric_limits<time_t>::max();
  if (is_min()) return std::numeric_limits<time_t>::min();
  return static_cast<time_t>(FloorDiv(us_ - kTimeTToMicrosecondsOffset, kMicrosecondsPerSecond));
}

Time Time::FromSecondsSinceUnixEpoch(double dt) {
  return UnixEpoch() + Seconds(dt);
}

double Time::InSecondsFSinceUnixEpoch() const {
  return (*this - UnixEpoch()).InSecondsF();
}

Time Time::FromMillisecondsSinceUnixEpoch(int64_t ms) {
  return UnixEpoch() + Milliseconds(ms);
}

Time Time::FromMillisecondsSinceUnixEpoch(double ms) {
  return UnixEpoch() + Milliseconds(ms);
}

int64_t Time::InMillisecondsSinceUnixEpoch() const {
  if (is_max()) return std::numeric_limits<int64_t>::max();
  if (is_min()) return std::numeric_limits<int64_t>::min();
  return FloorDiv(time_internal::SaturatedSub(us_, kTimeTToMicrosecondsOffset),
                  kMicrosecondsPerMillisecond);
}

double Time::InMillisecondsFSinceUnixEpoch() const {
  return (*this - UnixEpoch()).InMillisecondsF();
}

Time Time::FromTimeSpec(const timespec& ts) {
  return UnixEpoch() + TimeDelta::FromTimeSpec(ts);
}

timespec Time::ToTimeSpec() const {
  return (*this - UnixEpoch()).ToTimeSpec();
}

void Time::Explode(bool is_local, Exploded* exploded) const {
  *exploded = Exploded();
  const int64_t since_epoch = time_internal::SaturatedSub(us_, kTimeTToMicrosecondsOffset);
  const int64_t seconds = FloorDiv(since_epoch, kMicrosecondsPerSecond);
  const int64_t millis =
      FloorDiv(since_epoch - seconds * kMicrosecondsPerSecond, kMicrosecondsPerMillisecond);
  const time_t tt = static_cast<time_t>(seconds);
  struct tm fields = {};
  // An instant beyond what the C library can express leaves the fields zero,
  // which HasValidValues() rejects.
  if (is_inf() || (is_local ? localtime_r(&tt, &fields) : gmtime_r(&tt, &fields)) == nullptr)
    return;
  exploded->year = fields.tm_year + 1900;
  exploded->month = fields.tm_mon + 1;
  exploded->day_of_week = fields.tm_wday;
  exploded->day_of_month = fields.tm_mday;
  exploded->hour = fields.tm_hour;
  exploded->minute = fields.tm_min;
  exploded->second = fields.tm_sec;
  exploded->millisecond = static_cast<int>(millis);
}

bool Time::FromExploded(bool is_local, const Exploded& exploded, Time* time) {
  *time = Time();
  // day_of_week is an output of Explode and ignored here; only the other
  // fields must be in range.
  Exploded checked = exploded;
  checked.day_of_week = 0;
  if (!checked.HasValidValues()) return false;
  if (exploded.year < -100000 || exploded.year > 100000) return false;

  struct tm fields = {};
  fields.tm_year = exploded.year - 1900;
  fields.tm_mon = exploded.month - 1;
  fields.tm_mday = exploded.day_of_month;
  fields.tm_hour = exploded.hour;
  fields.tm_min = exploded.minute;
  fields.tm_sec = exploded.second;
  fields.tm_isdst = -1;
  time_t seconds;
  if (is_local) {
    seconds = mktime(&fields);
  } else {
    seconds = timegm(&fields);
  }
  // Both normalise impossible dates (31 April becomes 1 May); a changed field
  // means the input named no real day. -1 is also a real instant, so it is
  // judged by the fields too.
  if (fields.tm_mday != exploded.day_of_month || fields.tm_mon != exploded.month - 1 ||
      fields.tm_year != exploded.year - 1900) {
    return false;
  }
  Time result = UnixEpoch() + Seconds(static_cast<int64_t>(seconds)) +
                Milliseconds(exploded.millisecond);
  if (result.is_inf()) return false;
  *time = result;
  return true;
}

Time Time::LocalMidnight() const {
  Exploded exploded;
  LocalExplode(&exploded);
  exploded.hour = exploded.minute = exploded.second = exploded.millisecond = 0;
  Time midnight;
  return FromLocalExploded(exploded, &midnight) ? midnight : Time();
}

Time Time::UTCMidnight() const {
  Exploded exploded;
  UTCExplode(&exploded);
  exploded.hour = exploded.minute = exploded.second = exploded.millisecond = 0;
  Time midnight;
  return FromUTCExploded(exploded, &midnight) ? midnight : Time();
}

std::ostream& operator<<(std::ostream& os, Time time) {
  Time::Exploded exploded;
  time.UTCExplode(&exploded);
  char text[64];
  const int64_t micros = (time - Time::UnixEpoch()).InMicroseconds();
  const int sub_micros = static_cast<int>(micros - FloorDiv(micros, 1000) * 1000);
  snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d.%03d%03d UTC", exploded.year,
           exploded.month, exploded.day_of_month, exploded.hour, exploded.minute,
           exploded.second, exploded.millisecond, sub_micros);
  return os << text;
}

// TimeTicks -----------------------------------------------------------------

TimeTicks TimeTicks::Now() {
  return internal::g_time_ticks_now_function.load(std::memory_order_relaxed)();
}

TimeTicks TimeTicks::SnappedToNextTick(TimeTicks tick_phase, TimeDelta tick_interval) const {
  CHECK(tick_interval.is_positive());
  // Offset from this to the grid point at or after it; the remainder has the
  // sign of (phase - this), so a phase in the past needs one more interval.
  TimeDelta offset = (tick_phase - *this) % tick_interval;
  if (offset.is_negative()) offset += tick_interval;
  return *this + offset;
}

std::ostream& operator<<(std::ostream& os, TimeTicks ticks) {
  // The origin is arbitrary, so the number only means something next to
  // another one from the same run.
  return os << ticks.since_origin().InMicroseconds() << " bogo-microseconds";
}

// ThreadTicks ---------------------------------------------------------------

ThreadTicks ThreadTicks::Now() {
  return internal::g_thread_ticks_now_function.load(std::memory_order_relaxed)();
}

std::ostream& operator<<(std::ostream& os, ThreadTicks ticks) {
  return os << ticks.since_origin().InMicroseconds() << " bogo-thread-microseconds";
}

namespace subtle {

Time TimeNowIgnoringOverride() {
  return Time::UnixEpoch() + Microseconds(ClockNowMicros(CLOCK_REALTIME));
}

Time TimeNowFromSystemTimeIgnoringOverride() {
  return TimeNowIgnoringOverride();
}

TimeTicks TimeTicksNowIgnoringOverride() {
  return TimeTicks() + Microseconds(ClockNowMicros(CLOCK_MONOTONIC));
}

ThreadTicks ThreadTicksNowIgnoringOverride() {
  return ThreadTicks() + Microseconds(ClockNowMicros(CLOCK_THREAD_CPUTIME_ID));
}

}  // namespace subtle
}  // namespace base
