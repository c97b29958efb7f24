// Copyright Orvo Studio authors.
#include "base/time/time.h"

#include <sstream>

#include <gtest/gtest.h>

#include "base/time/default_clock.h"
#include "base/time/default_tick_clock.h"
#include "base/time/time_override.h"

namespace base {
namespace {

TEST(TimeDeltaTest, UnitConstructorsAndConversions) {
  struct Case {
    TimeDelta delta;
    int64_t micros;
  } cases[] = {
      {Days(2), 2 * 86'400'000'000},
      {Hours(3), 3 * 3'600'000'000},
      {Minutes(-4), -4 * 60'000'000},
      {Seconds(5), 5'000'000},
      {Seconds(1.5), 1'500'000},
      {Milliseconds(7), 7000},
      {Milliseconds(0.25), 250},
      {Microseconds(9), 9},
      {Nanoseconds(12345), 12},
      {Hertz(50), 20'000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.delta.InMicroseconds(), c.micros);
  }
  EXPECT_EQ(Milliseconds(1999).InSeconds(), 1);
  EXPECT_EQ(Milliseconds(-1999).InSeconds(), -1);  // truncates toward zero
  EXPECT_EQ(Microseconds(1001).InMilliseconds(), 1);
  EXPECT_EQ(Microseconds(1001).InMillisecondsRoundedUp(), 2);
  EXPECT_DOUBLE_EQ(Microseconds(1500).InMillisecondsF(), 1.5);
  EXPECT_DOUBLE_EQ(Milliseconds(250).InSecondsF(), 0.25);
  EXPECT_EQ(Hours(49).InDays(), 2);
  EXPECT_EQ(Seconds(7201).InHours(), 2);
  EXPECT_EQ(Seconds(121).InMinutes(), 2);
  EXPECT_EQ(Microseconds(3).InNanoseconds(), 3000);
}

TEST(TimeDeltaTest, ArithmeticSaturatesAndInfinitiesStick) {
  const int64_t max = std::numeric_limits<int64_t>::max();
  EXPECT_TRUE((TimeDelta::FiniteMax() + Microseconds(10)).is_max());
  EXPECT_TRUE((TimeDelta::FiniteMin() - Microseconds(10)).is_min());
  EXPECT_TRUE((TimeDelta::Max() - Days(1000)).is_max());
  EXPECT_TRUE((-TimeDelta::Max()).is_min());
  EXPECT_TRUE((Seconds(max)).is_max());
  EXPECT_TRUE((Seconds(1e300)).is_max());
  EXPECT_TRUE((Seconds(-1e300)).is_min());
  EXPECT_TRUE((Days(1) * max).is_max());
  EXPECT_TRUE((Days(1) * -max).is_min());
  EXPECT_TRUE((TimeDelta::Max() * 0.5).is_max());
  EXPECT_TRUE((TimeDelta::Max() * -2).is_min());
  EXPECT_TRUE((Seconds(1) / 0).is_max());
  EXPECT_TRUE((Seconds(-1) / 0).is_min());
  EXPECT_TRUE((TimeDelta::Max() / 2).is_max());
  EXPECT_EQ(TimeDelta::Max().InSeconds(), max);
  EXPECT_EQ(TimeDelta::Max().InSecondsF(), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(Seconds(std::numeric_limits<double>::quiet_NaN()).is_zero());
  EXPECT_FALSE(TimeDelta::FiniteMax().is_inf());
  EXPECT_LT(TimeDelta::FiniteMax(), TimeDelta::Max());
  EXPECT_EQ(Seconds(3) * 2, Seconds(6));
  EXPECT_EQ(2 * Seconds(3), Seconds(6));
  EXPECT_EQ(Seconds(3) / 2, Milliseconds(1500));
  EXPECT_DOUBLE_EQ(Seconds(3) / Seconds(2), 1.5);
  EXPECT_EQ(Seconds(7).IntDiv(Seconds(2)), 3);
  EXPECT_EQ(Seconds(7) % Seconds(2), Seconds(1));
  EXPECT_EQ(Seconds(-7) % Seconds(2), Seconds(-1));
  EXPECT_EQ(Seconds(-7).magnitude(), Seconds(7));
  EXPECT_TRUE(TimeDelta::Min().magnitude().is_max());
}

TEST(TimeDeltaTest, RoundingToMultiples) {
  struct Case {
    int64_t value_ms;
    int64_t floor_ms, ceil_ms, round_ms;
  } cases[] = {
      {0, 0, 0, 0},       {10, 10, 10, 10},     {14, 10, 20, 10},    {15, 10, 20, 20},
      {-14, -20, -10, -10}, {-15, -20, -10, -20}, {-16, -20, -10, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value_ms);
    const TimeDelta v = Milliseconds(c.value_ms);
    EXPECT_EQ(v.FloorToMultiple(Milliseconds(10)), Milliseconds(c.floor_ms));
    EXPECT_EQ(v.CeilToMultiple(Milliseconds(10)), Milliseconds(c.ceil_ms));
    EXPECT_EQ(v.RoundToMultiple(Milliseconds(10)), Milliseconds(c.round_ms));
  }
}

TEST(TimeDeltaTest, StreamsSeconds) {
  std::ostringstream out;
  out << Milliseconds(1500);
  EXPECT_EQ(out.str(), "1.5 s");
}

TEST(TimeTicksTest, NowIsMonotonicAndArithmeticRoundTrips) {
  const TimeTicks a = TimeTicks::Now();
  const TimeTicks b = TimeTicks::Now();
  EXPECT_FALSE(a.is_null());
  EXPECT_LE(a, b);
  EXPECT_EQ((a + Seconds(3)) - a, Seconds(3));
  EXPECT_EQ(a + Seconds(3) - Seconds(3), a);
  EXPECT_TRUE(TimeTicks().is_null());
  EXPECT_TRUE((TimeTicks::Max() + Seconds(1)).is_max());
  EXPECT_TRUE((TimeTicks() + TimeDelta::Max()).is_max());
  EXPECT_LE(DefaultTickClock::GetInstance()->NowTicks() - b, Days(1));
}

TEST(TimeTicksTest, SnappedToNextTick) {
  const TimeTicks phase = TimeTicks() + Milliseconds(1000);
  const TimeDelta interval = Milliseconds(40);
  struct Case {
    int64_t now_ms;
    int64_t expected_ms;
  } cases[] = {
      {1000, 1000},  // exactly on the phase
      {1001, 1040},  // just after: next grid point
      {1039, 1040},  {1040, 1040}, {1121, 1160},
      {999, 1000},   // before the phase: the grid extends backwards too
      {930, 960},    {960, 960},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now_ms);
    const TimeTicks now = TimeTicks() + Milliseconds(c.now_ms);
    EXPECT_EQ(now.SnappedToNextTick(phase, interval), TimeTicks() + Milliseconds(c.expected_ms));
  }
}

TEST(ThreadTicksTest, CountsThisThreadsCpuTime) {
  const ThreadTicks start = ThreadTicks::Now();
  volatile uint64_t sink = 0;
  // Burn CPU until the thread clock has visibly moved; bounded by the clock
  // itself, not by a wall-time assumption.
  while (ThreadTicks::Now() == start) sink = sink + 1;
  EXPECT_GT(ThreadTicks::Now(), start);
}

TEST(TimeTest, UnixConversionsRoundTrip) {
  EXPECT_FALSE(Time::UnixEpoch().is_null());
  EXPECT_EQ(Time::UnixEpoch().ToTimeT(), 0);
  EXPECT_TRUE(Time::FromTimeT(0).is_null());
  EXPECT_EQ(Time().ToTimeT(), 0);
  EXPECT_EQ(Time::FromTimeT(1'700'000'000).ToTimeT(), 1'700'000'000);
  EXPECT_EQ(Time::FromTimeT(-86400).ToTimeT(), -86400);
  struct Case {
    int64_t ms;
  } cases[] = {{1}, {-1}, {1'700'000'000'123}, {-1'234'567}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(Time::FromMillisecondsSinceUnixEpoch(c.ms).InMillisecondsSinceUnixEpoch(), c.ms);
  }
  // Before the epoch, whole milliseconds round toward the past.
  EXPECT_EQ((Time::UnixEpoch() - Microseconds(1)).InMillisecondsSinceUnixEpoch(), -1);
  EXPECT_DOUBLE_EQ(Time::FromSecondsSinceUnixEpoch(12.5).InSecondsFSinceUnixEpoch(), 12.5);
  const Time now = Time::Now();
  EXPECT_GT(now, Time::FromTimeT(1'600'000'000));
  EXPECT_LE(DefaultClock::GetInstance()->Now() - now, Days(1));
}

TEST(TimeTest, UTCExplodeAndBack) {
  struct Case {
    int64_t ms_since_epoch;
    Time::Exploded fields;
  } cases[] = {
      {0, {1970, 1, 4, 1, 0, 0, 0, 0}},
      {951'782'400'000 + 3'723'456, {2000, 2, 2, 29, 1, 2, 3, 456}},
      {-1, {1969, 12, 3, 31, 23, 59, 59, 999}},
      {4'102'444'799'000, {2099, 12, 4, 31, 23, 59, 59, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms_since_epoch);
    const Time t = Time::FromMillisecondsSinceUnixEpoch(c.ms_since_epoch);
    Time::Exploded e;
    t.UTCExplode(&e);
    EXPECT_TRUE(e.HasValidValues());
    EXPECT_EQ(e.year, c.fields.year);
    EXPECT_EQ(e.month, c.fields.month);
    EXPECT_EQ(e.day_of_week, c.fields.day_of_week);
    EXPECT_EQ(e.day_of_month, c.fields.day_of_month);
    EXPECT_EQ(e.hour, c.fields.hour);
    EXPECT_EQ(e.minute, c.fields.minute);
    EXPECT_EQ(e.second, c.fields.second);
    EXPECT_EQ(e.millisecond, c.fields.millisecond);
    Time back;
    ASSERT_TRUE(Time::FromUTCExploded(e, &back));
    EXPECT_EQ(back, t);
  }
}

TEST(TimeTest, FromExplodedRejectsImpossibleFields) {
  const Time::Exploded bad[] = {
      {2023, 2, 0, 29, 0, 0, 0, 0},    // not a leap year
      {2024, 4, 0, 31, 0, 0, 0, 0},    // April has 30 days
      {2024, 13, 0, 1, 0, 0, 0, 0},    // month out of range
      {2024, 0, 0, 1, 0, 0, 0, 0},
      {2024, 1, 0, 1, 24, 0, 0, 0},    // hour out of range
      {2024, 1, 0, 1, 0, 60, 0, 0},
      {2024, 1, 0, 1, 0, 0, 0, 1000},
  };
  for (const Time::Exploded& e : bad) {
    SCOPED_TRACE(testing::Message() << e.year << "-" << e.month << "-" << e.day_of_month);
    Time t = Time::Now();
    EXPECT_FALSE(Time::FromUTCExploded(e, &t));
    EXPECT_TRUE(t.is_null());
    EXPECT_FALSE(Time::FromLocalExploded(e, &t));
  }
}

TEST(TimeTest, LocalExplodeRoundTrips) {
  const Time t = Time::FromMillisecondsSinceUnixEpoch(int64_t{1'718'000'000'250});
  Time::Exploded e;
  t.LocalExplode(&e);
  ASSERT_TRUE(e.HasValidValues());
  Time back;
  ASSERT_TRUE(Time::FromLocalExploded(e, &back));
  EXPECT_EQ(back, t);
}

TEST(TimeTest, StreamsUtcText) {
  std::ostringstream out;
  out << Time::FromMillisecondsSinceUnixEpoch(int64_t{951'782'400'000 + 3'723'456});
  EXPECT_EQ(out.str(), "2000-02-29 01:02:03.456000 UTC");
}

Time FixedTime() {
  return Time::UnixEpoch() + Days(1);
}
TimeTicks FixedTicks() {
  return TimeTicks() + Seconds(42);
}
ThreadTicks FixedThreadTicks() {
  return ThreadTicks() + Seconds(7);
}

TEST(TimeOverrideTest, OverridesNowOfEveryClockWhileInScope) {
  {
    subtle::ScopedTimeClockOverrides overrides(&FixedTime, &FixedTicks, &FixedThreadTicks);
    EXPECT_TRUE(subtle::ScopedTimeClockOverrides::overrides_active());
    EXPECT_EQ(Time::Now(), FixedTime());
    EXPECT_EQ(Time::NowFromSystemTime(), FixedTime());
    EXPECT_EQ(TimeTicks::Now(), FixedTicks());
    EXPECT_EQ(ThreadTicks::Now(), FixedThreadTicks());
    EXPECT_EQ(DefaultTickClock::GetInstance()->NowTicks(), FixedTicks());
    EXPECT_NE(subtle::TimeNowIgnoringOverride(), FixedTime());
  }
  EXPECT_FALSE(subtle::ScopedTimeClockOverrides::overrides_active());
  EXPECT_NE(Time::Now(), FixedTime());
  EXPECT_NE(TimeTicks::Now(), FixedTicks());
  {
    // A null function leaves that clock alone.
    subtle::ScopedTimeClockOverrides overrides(nullptr, &FixedTicks, nullptr);
    EXPECT_EQ(TimeTicks::Now(), FixedTicks());
    EXPECT_NE(Time::Now(), FixedTime());
  }
}

}  // namespace
}  // namespace base
