// Copyright Orvo Studio authors.
#ifndef BASE_TIME_TIME_H_
#define BASE_TIME_TIME_H_

// Time values of three kinds, all counted in whole microseconds:
//
//   TimeDelta   a signed duration. Arithmetic saturates: a result past the
//               range becomes Max() or Min(), which act as +/- infinity and
//               stay infinite under further finite arithmetic.
//   TimeTicks   a point on the monotonic clock (CLOCK_MONOTONIC). Never goes
//               back, has no relation to the calendar; use it for deadlines,
//               timers and intervals.
//   ThreadTicks CPU time consumed by the calling thread.
//   Time        a wall-clock instant (UTC), convertible to and from time_t,
//               Unix milliseconds and calendar fields (Exploded).
//
// Values are plain data: any thread may use them. Now() of each clock can be
// replaced for tests (see base/time/time_override.h); the replacement applies
// to all threads.

#include <time.h>

#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <type_traits>

namespace base {

class TimeDelta;

namespace time_internal {

inline constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
inline constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

// Saturating helpers: an infinite operand keeps its infinity, finite overflow
// clamps to the nearest infinity.
constexpr int64_t SaturatedAdd(int64_t a, int64_t b) {
  if (a == kInt64Max || a == kInt64Min) return a;
  if (b == kInt64Max || b == kInt64Min) return b;
  int64_t result = 0;
  if (__builtin_add_overflow(a, b, &result)) return b > 0 ? kInt64Max : kInt64Min;
  return result;
}

constexpr int64_t SaturatedNegate(int64_t a) {
  if (a == kInt64Min) return kInt64Max;
  if (a == kInt64Max) return kInt64Min;
  return -a;
}

constexpr int64_t SaturatedSub(int64_t a, int64_t b) {
  return SaturatedAdd(a, SaturatedNegate(b));
}

constexpr int64_t SaturatedMul(int64_t a, int64_t b) {
  if (a == 0 || b == 0) return 0;
  int64_t result = 0;
  const bool negative = (a < 0) != (b < 0);
  if (a == kInt64Max || a == kInt64Min || b == kInt64Max || b == kInt64Min ||
      __builtin_mul_overflow(a, b, &result)) {
    return negative ? kInt64Min : kInt64Max;
  }
  return result;
}

// Converts a double count of microseconds, clamping out-of-range values to
// the infinities. NaN has no meaningful duration and becomes zero.
constexpr int64_t SaturatedFromDouble(double value) {
  if (value != value) return 0;
  if (value >= 9.2233720368547748e18) return kInt64Max;
  if (value <= -9.2233720368547758e18) return kInt64Min;
  return static_cast<int64_t>(value);
}

}  // namespace time_internal

class TimeDelta {
 public:
  constexpr TimeDelta() = default;

  static constexpr TimeDelta FromInternalValue(int64_t delta) { return TimeDelta(delta); }
  static constexpr TimeDelta FromTimeSpec(const timespec& ts) {
    return TimeDelta(time_internal::SaturatedAdd(
        time_internal::SaturatedMul(ts.tv_sec, 1'000'000), ts.tv_nsec / 1000));
  }

  // The infinities. Max() is also what "never" means for a delay.
  static constexpr TimeDelta Max() { return TimeDelta(time_internal::kInt64Max); }
  static constexpr TimeDelta Min() { return TimeDelta(time_internal::kInt64Min); }
  // The largest finite duration.
  static constexpr TimeDelta FiniteMax() { return TimeDelta(time_internal::kInt64Max - 1); }
  static constexpr TimeDelta FiniteMin() { return TimeDelta(time_internal::kInt64Min + 1); }

  constexpr int64_t ToInternalValue() const { return delta_; }
  constexpr bool is_zero() const { return delta_ == 0; }
  constexpr bool is_positive() const { return delta_ > 0; }
  constexpr bool is_negative() const { return delta_ < 0; }
  constexpr bool is_max() const { return delta_ == time_internal::kInt64Max; }
  constexpr bool is_min() const { return delta_ == time_internal::kInt64Min; }
  constexpr bool is_inf() const { return is_max() || is_min(); }

  constexpr TimeDelta magnitude() const {
    return delta_ < 0 ? TimeDelta(time_internal::SaturatedNegate(delta_)) : *this;
  }

  timespec ToTimeSpec() const;

  // Conversions truncate toward zero; an infinite delta converts to the
  // matching extreme of the result type.
  constexpr int InDays() const { return ClampToInt(InInt(kMicrosPerDay)); }
  constexpr int InHours() const { return ClampToInt(InInt(kMicrosPerHour)); }
  constexpr int InMinutes() const { return ClampToInt(InInt(kMicrosPerMinute)); }
  constexpr int64_t InSeconds() const { return InInt(kMicrosPerSecond); }
  constexpr int64_t InMilliseconds() const { return InInt(kMicrosPerMilli); }
  constexpr int64_t InMicroseconds() const { return delta_; }
  constexpr int64_t InNanoseconds() const {
    return time_internal::SaturatedMul(delta_, 1000);
  }
  // Rounds toward +infinity: a wait of 1 us is at least 1 ms, not 0.
  constexpr int64_t InMillisecondsRoundedUp() const {
    if (is_inf()) return InMilliseconds();
    int64_t result = delta_ / kMicrosPerMilli;
    if (delta_ > 0 && delta_ % kMicrosPerMilli != 0) ++result;
    return result;
  }
  constexpr double InSecondsF() const { return InFloat(kMicrosPerSecond); }
  constexpr double InMillisecondsF() const { return InFloat(kMicrosPerMilli); }
  constexpr double InMicrosecondsF() const { return InFloat(1); }

  constexpr TimeDelta operator+(TimeDelta other) const {
    return TimeDelta(time_internal::SaturatedAdd(delta_, other.delta_));
  }
  constexpr TimeDelta operator-(TimeDelta other) const {
    return TimeDelta(time_internal::SaturatedSub(delta_, other.delta_));
  }
  constexpr TimeDelta& operator+=(TimeDelta other) { return *this = *this + other; }
  constexpr TimeDelta& operator-=(TimeDelta other) { return *this = *this - other; }
  constexpr TimeDelta operator-() const { return TimeDelta(time_internal::SaturatedNegate(delta_)); }

  template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
  constexpr TimeDelta operator*(T factor) const {
    if constexpr (std::is_integral_v<T>) {
      return TimeDelta(time_internal::SaturatedMul(delta_, static_cast<int64_t>(factor)));
    } else {
      if (is_inf()) {
        if (factor == 0 || factor != factor) return TimeDelta();
        return (factor < 0) == is_min() ? Max() : Min();
      }
      return TimeDelta(time_internal::SaturatedFromDouble(static_cast<double>(delta_) * factor));
    }
  }
  template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
  constexpr TimeDelta operator/(T divisor) const {
    if constexpr (std::is_integral_v<T>) {
      const int64_t d = static_cast<int64_t>(divisor);
      if (d == 0) return delta_ == 0 ? TimeDelta() : (delta_ > 0 ? Max() : Min());
      if (is_inf()) return (d < 0) == is_min() ? Max() : Min();
      if (delta_ == time_internal::kInt64Min + 1 && d == -1) return FiniteMax();
      return TimeDelta(delta_ / d);
    } else {
      if (is_inf()) return (divisor < 0) == is_min() ? Max() : Min();
      return TimeDelta(time_internal::SaturatedFromDouble(static_cast<double>(delta_) / divisor));
    }
  }
  template <typename T>
  constexpr TimeDelta& operator*=(T factor) { return *this = *this * factor; }
  template <typename T>
  constexpr TimeDelta& operator/=(T divisor) { return *this = *this / divisor; }

  // Ratio of two durations.
  constexpr double operator/(TimeDelta other) const {
    return InMicrosecondsF() / other.InMicrosecondsF();
  }
  // How many whole `other` fit in this (truncated toward zero).
  constexpr int64_t IntDiv(TimeDelta other) const {
    if (other.delta_ == 0) return delta_ >= 0 ? time_internal::kInt64Max : time_internal::kInt64Min;
    if (is_inf() || other.is_inf()) return static_cast<int64_t>(*this / other);
    return delta_ / other.delta_;
  }
  // Remainder with the sign of this, as for integers. `other` must be non-zero.
  constexpr TimeDelta operator%(TimeDelta other) const {
    if (other.delta_ == 0 || is_inf()) return TimeDelta();
    if (other.is_inf()) return *this;
    return TimeDelta(delta_ % other.delta_);
  }
  constexpr TimeDelta& operator%=(TimeDelta other) { return *this = *this % other; }

  // Rounding to a multiple of a positive `interval`.
  TimeDelta FloorToMultiple(TimeDelta interval) const;
  TimeDelta CeilToMultiple(TimeDelta interval) const;
  TimeDelta RoundToMultiple(TimeDelta interval) const;

  constexpr auto operator<=>(const TimeDelta&) const = default;

 private:
  static constexpr int64_t kMicrosPerMilli = 1000;
  static constexpr int64_t kMicrosPerSecond = 1'000'000;
  static constexpr int64_t kMicrosPerMinute = 60 * kMicrosPerSecond;
  static constexpr int64_t kMicrosPerHour = 60 * kMicrosPerMinute;
  static constexpr int64_t kMicrosPerDay = 24 * kMicrosPerHour;

  constexpr explicit TimeDelta(int64_t delta) : delta_(delta) {}

  constexpr int64_t InInt(int64_t unit) const {
    if (is_max()) return time_internal::kInt64Max;
    if (is_min()) return time_internal::kInt64Min;
    return delta_ / unit;
  }
  constexpr double InFloat(int64_t unit) const {
    if (is_max()) return std::numeric_limits<double>::infinity();
    if (is_min()) return -std::numeric_limits<double>::infinity();
    return static_cast<double>(delta_) / static_cast<double>(unit);
  }
  static constexpr int ClampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
  }

  int64_t delta_ = 0;
};

template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
constexpr TimeDelta operator*(T factor, TimeDelta delta) {
  return delta * factor;
}

std::ostream& operator<<(std::ostream& os, TimeDelta delta);

namespace time_internal {

template <typename T>
constexpr TimeDelta FromUnits(T n, int64_t micros_per_unit) {
  static_assert(std::is_arithmetic_v<T>);
  if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_unsigned_v<T>) {
      if (n > static_cast<uint64_t>(kInt64Max)) return TimeDelta::Max();
    }
    return TimeDelta::FromInternalValue(SaturatedMul(static_cast<int64_t>(n), micros_per_unit));
  } else {
    if (n != n) return TimeDelta();
    if (n == std::numeric_limits<T>::infinity()) return TimeDelta::Max();
    if (n == -std::numeric_limits<T>::infinity()) return TimeDelta::Min();
    return TimeDelta::FromInternalValue(
        SaturatedFromDouble(static_cast<double>(n) * static_cast<double>(micros_per_unit)));
  }
}

}  // namespace time_internal

// Durations from counts of a unit; floating-point counts keep their fraction
// down to the microsecond (truncated).
template <typename T>
constexpr TimeDelta Days(T n) { return time_internal::FromUnits(n, 86'400'000'000); }
template <typename T>
constexpr TimeDelta Hours(T n) { return time_internal::FromUnits(n, 3'600'000'000); }
template <typename T>
constexpr TimeDelta Minutes(T n) { return time_internal::FromUnits(n, 60'000'000); }
template <typename T>
constexpr TimeDelta Seconds(T n) { return time_internal::FromUnits(n, 1'000'000); }
template <typename T>
constexpr TimeDelta Milliseconds(T n) { return time_internal::FromUnits(n, 1000); }
template <typename T>
constexpr TimeDelta Microseconds(T n) { return time_internal::FromUnits(n, 1); }
template <typename T>
constexpr TimeDelta Nanoseconds(T n) {
  if constexpr (std::is_integral_v<T>) {
    return TimeDelta::FromInternalValue(static_cast<int64_t>(n) / 1000);
  } else {
    return time_internal::FromUnits(n / 1000.0, 1);
  }
}
// The period of a frequency: Hertz(60) is 16666 us.
template <typename T>
constexpr TimeDelta Hertz(T n) {
  return n == 0 ? TimeDelta::Max() : Seconds(1) / n;
}

// Common operations of the points in time below. `TimeClass` is the derived
// type; values are microseconds from that clock's own origin.
template <class TimeClass>
class TimePointBase {
 public:
  constexpr bool is_null() const { return us_ == 0; }
  constexpr bool is_max() const { return us_ == time_internal::kInt64Max; }
  constexpr bool is_min() const { return us_ == time_internal::kInt64Min; }
  constexpr bool is_inf() const { return is_max() || is_min(); }

  static constexpr TimeClass Max() { return TimeClass(time_internal::kInt64Max); }
  static constexpr TimeClass Min() { return TimeClass(time_internal::kInt64Min); }
  static constexpr TimeClass FromInternalValue(int64_t us) { return TimeClass(us); }

  constexpr int64_t ToInternalValue() const { return us_; }
  // Distance from the clock's origin.
  constexpr TimeDelta since_origin() const { return TimeDelta::FromInternalValue(us_); }

  constexpr TimeDelta operator-(TimeClass other) const {
    return TimeDelta::FromInternalValue(time_internal::SaturatedSub(us_, other.us_));
  }
  constexpr TimeClass operator+(TimeDelta delta) const {
    return TimeClass(time_internal::SaturatedAdd(us_, delta.ToInternalValue()));
  }
  constexpr TimeClass operator-(TimeDelta delta) const {
    return TimeClass(time_internal::SaturatedSub(us_, delta.ToInternalValue()));
  }
  constexpr TimeClass& operator+=(TimeDelta delta) {
    return static_cast<TimeClass&>(*this) = *this + delta;
  }
  constexpr TimeClass& operator-=(TimeDelta delta) {
    return static_cast<TimeClass&>(*this) = *this - delta;
  }

  constexpr bool operator==(const TimePointBase& other) const { return us_ == other.us_; }
  constexpr auto operator<=>(const TimePointBase& other) const { return us_ <=> other.us_; }

 protected:
  constexpr explicit TimePointBase(int64_t us) : us_(us) {}

  int64_t us_;
};

template <class TimeClass>
constexpr TimeClass operator+(TimeDelta delta, TimeClass t) {
  return t + delta;
}

// A wall-clock instant. Internally microseconds since 1601-01-01 UTC, so that
// the Unix epoch itself is not the null value.
class Time : public TimePointBase<Time> {
 public:
  static constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
  static constexpr int64_t kMicrosecondsPerMillisecond = 1000;
  // Microseconds from 1601-01-01 to 1970-01-01.
  static constexpr int64_t kTimeTToMicrosecondsOffset = INT64_C(11644473600000000);

  // Calendar fields of an instant, in UTC or local time. `month` is 1..12,
  // `day_of_week` 0 (Sunday)..6, `day_of_month` 1..31.
  struct Exploded {
    int year = 0;
    int month = 0;
    int day_of_week = 0;
    int day_of_month = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // Whether each field is in its range (leap seconds allowed, day of month
    // not checked against the month's length).
    bool HasValidValues() const;
  };

  constexpr Time() : TimePointBase(0) {}

  static constexpr Time UnixEpoch() { return Time(kTimeTToMicrosecondsOffset); }

  // The current wall-clock time (overridable for tests).
  static Time Now();
  // The system clock, even when a coarser clock backs Now() elsewhere.
  static Time NowFromSystemTime();

  // 0 converts to and from the null Time, so that "no time" survives a round
  // trip through time_t.
  static Time FromTimeT(time_t tt);
  time_t ToTimeT() const;

  static Time FromSecondsSinceUnixEpoch(double dt);
  double InSecondsFSinceUnixEpoch() const;
  static Time FromMillisecondsSinceUnixEpoch(int64_t ms);
  static Time FromMillisecondsSinceUnixEpoch(double ms);
  // Whole milliseconds, rounded toward -infinity so that instants before the
  // epoch keep their order.
  int64_t InMillisecondsSinceUnixEpoch() const;
  double InMillisecondsFSinceUnixEpoch() const;
  static Time FromTimeSpec(const timespec& ts);
  timespec ToTimeSpec() const;

  void UTCExplode(Exploded* exploded) const { Explode(/*is_local=*/false, exploded); }
  void LocalExplode(Exploded* exploded) const { Explode(/*is_local=*/true, exploded); }
  // Returns false (and a null `time`) for fields out of range or naming a day
  // that does not exist (31 April), or an instant out of range.
  [[nodiscard]] static bool FromUTCExploded(const Exploded& exploded, Time* time) {
    return FromExploded(/*is_local=*/false, exploded, time);
  }
  [[nodiscard]] static bool FromLocalExploded(const Exploded& exploded, Time* time) {
    return FromExploded(/*is_local=*/true, exploded, time);
  }

  // Midnight of this instant's day, local time.
  Time LocalMidnight() const;
  Time UTCMidnight() const;

 private:
  friend class TimePointBase<Time>;
  constexpr explicit Time(int64_t us) : TimePointBase(us) {}

  void Explode(bool is_local, Exploded* exploded) const;
  static bool FromExploded(bool is_local, const Exploded& exploded, Time* time);
};

std::ostream& operator<<(std::ostream& os, Time time);

// A point on the monotonic clock, in microseconds since an arbitrary origin
// (boot). Null (0) means "not set".
class TimeTicks : public TimePointBase<TimeTicks> {
 public:
  constexpr TimeTicks() : TimePointBase(0) {}

  // The current monotonic time (overridable for tests).
  static TimeTicks Now();
  static bool IsHighResolution() { return true; }
  static bool IsConsistentAcrossProcesses() { return true; }

  // The first instant at or after this one on the grid
  // `tick_phase + k * tick_interval` (k any integer). `tick_interval` must be
  // positive.
  TimeTicks SnappedToNextTick(TimeTicks tick_phase, TimeDelta tick_interval) const;

 private:
  friend class TimePointBase<TimeTicks>;
  constexpr explicit TimeTicks(int64_t us) : TimePointBase(us) {}
};

std::ostream& operator<<(std::ostream& os, TimeTicks ticks);

// CPU time used by the calling thread.
class ThreadTicks : public TimePointBase<ThreadTicks> {
 public:
  constexpr ThreadTicks() : TimePointBase(0) {}

  static bool IsSupported() { return true; }
  static void WaitUntilInitialized() {}
  // The calling thread's CPU time (overridable for tests).
  static ThreadTicks Now();

 private:
  friend class TimePointBase<ThreadTicks>;
  constexpr explicit ThreadTicks(int64_t us) : TimePointBase(us) {}
};

std::ostream& operator<<(std::ostream& os, ThreadTicks ticks);

}  // namespace base

#endif  // BASE_TIME_TIME_H_
