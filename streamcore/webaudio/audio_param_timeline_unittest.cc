// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_param_timeline.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace blink {
namespace {

constexpr double kRate = 48000;
constexpr float kMax = std::numeric_limits<float>::max();

double FrameTime(double frame) {
  return frame / kRate;
}

// Renders frames [start, start + 128) with default `default_value`.
std::vector<float> Render(AudioParamTimeline& timeline, size_t start, float default_value = 0.25f) {
  std::vector<float> values(128);
  timeline.ValuesForFrameRange(start, start + 128, default_value, values.data(), 128, kRate, kRate, -kMax, kMax, 128);
  return values;
}

TEST(AudioParamTimelineTest, EventValues) {
  struct Case {
    const char* what;
    std::function<void(AudioParamTimeline&)> schedule;
    // Expected value at frame n of the first quantum.
    std::function<double(int)> expected;
    double tolerance;
  };
  const Case cases[] = {
      {"nothing scheduled: the default", [](AudioParamTimeline&) {}, [](int) { return 0.25; }, 0},
      {"set value now", [](AudioParamTimeline& t) { t.SetValueAtTime(0.5f, 0); }, [](int) { return 0.5; }, 0},
      {"set value in the future holds the default until then",
       [](AudioParamTimeline& t) { t.SetValueAtTime(1.0f, FrameTime(64)); },
       [](int n) { return n < 64 ? 0.25 : 1.0; }, 0},
      {"linear ramp",
       [](AudioParamTimeline& t) {
         t.SetValueAtTime(0.0f, 0);
         t.LinearRampToValueAtTime(1.0f, FrameTime(128), 0, 0);
       },
       [](int n) { return n / 128.0; }, 1e-6},
      {"linear ramp on an empty timeline starts from its initial value",
       [](AudioParamTimeline& t) { t.LinearRampToValueAtTime(1.0f, FrameTime(128), 0.5f, 0); },
       [](int n) { return 0.5 + 0.5 * n / 128.0; }, 1e-6},
      {"exponential ramp",
       [](AudioParamTimeline& t) {
         t.SetValueAtTime(1.0f, 0);
         t.ExponentialRampToValueAtTime(2.0f, FrameTime(128), 1, 0);
       },
       [](int n) { return std::pow(2.0, n / 128.0); }, 1e-4},
      {"set target",
       [](AudioParamTimeline& t) {
         t.SetValueAtTime(0.0f, 0);
         t.SetTargetAtTime(1.0f, 0, FrameTime(32));
       },
       [](int n) { return 1 - std::exp(-n / 32.0); }, 2e-3},
      {"set target with time constant 0 is a set value",
       [](AudioParamTimeline& t) { t.SetTargetAtTime(0.75f, 0, 0); }, [](int) { return 0.75; }, 0},
      {"value curve",
       [](AudioParamTimeline& t) { t.SetValueCurveAtTime({0.0f, 1.0f}, 0, FrameTime(128)); },
       [](int n) { return n / 128.0; }, 1e-6},
      {"negative and NaN times are ignored",
       [](AudioParamTimeline& t) {
         t.SetValueAtTime(9.0f, -1);
         t.SetValueAtTime(9.0f, std::nan(""));
         t.SetTargetAtTime(9.0f, 0, -1);
         t.SetValueCurveAtTime({1.0f, 2.0f}, 0, 0);
       },
       [](int) { return 0.25; }, 0},
      {"cancel scheduled values drops later events",
       [](AudioParamTimeline& t) {
         t.SetValueAtTime(0.5f, 0);
         t.SetValueAtTime(1.0f, FrameTime(32));
         t.CancelScheduledValues(FrameTime(16));
       },
       [](int) { return 0.5; }, 0},
      {"cancel and hold inside a linear ramp holds the ramp's value",
       [](AudioParamTimeline& t) {
         t.SetValueAtTime(0.0f, 0);
         t.LinearRampToValueAtTime(1.0f, FrameTime(128), 0, 0);
         t.CancelAndHoldAtTime(FrameTime(64));
       },
       [](int n) { return n < 64 ? n / 128.0 : 0.5; }, 1e-6},
      {"cancel and hold inside a curve holds the curve's value",
       [](AudioParamTimeline& t) {
         t.SetValueCurveAtTime({0.0f, 1.0f}, 0, FrameTime(128));
         t.CancelAndHoldAtTime(FrameTime(32));
       },
       [](int n) { return n < 32 ? n / 128.0 : 0.25; }, 1e-6},
  };
  for (const Case& c : cases) {
    AudioParamTimeline timeline;
    c.schedule(timeline);
    const std::vector<float> values = Render(timeline, 0);
    for (int n = 0; n < 128; ++n) {
      ASSERT_NEAR(values[n], c.expected(n), c.tolerance) << c.what << ", frame " << n;
    }
  }
}

TEST(AudioParamTimelineTest, ValuesAreClampedAndPastEventsStartNow) {
  AudioParamTimeline timeline;
  timeline.SetValueAtTime(5.0f, 0);
  std::vector<float> values(128);
  timeline.ValuesForFrameRange(0, 128, 0, values.data(), 128, kRate, kRate, -1, 1, 128);
  EXPECT_EQ(values[0], 1.0f);
  // Scheduled at time 0 while rendering is at frame 4800: it starts at 4800.
  AudioParamTimeline late;
  late.LinearRampToValueAtTime(1.0f, FrameTime(4800 + 128), 0, 0);
  const std::vector<float> ramp = Render(late, 4800);
  EXPECT_NEAR(ramp[64], 0.5f, 1e-6);
  // Long after the last event only that event remains, and the caller's
  // stored value (which the last quantum left at 0.2) holds.
  AudioParamTimeline old;
  old.SetValueAtTime(0.1f, 0);
  old.SetValueAtTime(0.2f, FrameTime(10));
  EXPECT_EQ(Render(old, 0)[127], 0.2f);
  EXPECT_EQ(Render(old, 48000, 0.2f)[0], 0.2f);
  EXPECT_EQ(old.EventCountForTesting(), 1u);
}

TEST(AudioParamTimelineTest, HasValuesAndContextTime) {
  AudioParamTimeline timeline;
  EXPECT_FALSE(timeline.HasValues(0, kRate, 128));
  timeline.SetValueAtTime(1.0f, FrameTime(1000));
  EXPECT_FALSE(timeline.HasValues(0, kRate, 128));  // Starts after this quantum.
  timeline.LinearRampToValueAtTime(2.0f, FrameTime(2000), 1, 0);
  // A set value ahead of the quantum needs no per-frame values yet; once the
  // ramp is under way it does.
  EXPECT_FALSE(timeline.HasValues(0, kRate, 128));
  EXPECT_TRUE(timeline.HasValues(1000, kRate, 128));
  auto [has, value] = timeline.ValueForContextTime(0, kRate, 0.5f, -kMax, kMax, 128);
  EXPECT_FALSE(has);  // The first event lies ahead.
  EXPECT_EQ(value, 0.5f);
  Render(timeline, 1000);  // Rendering has reached the events: they keep their times.
  std::tie(has, value) = timeline.ValueForContextTime(1500, kRate, 0.5f, -kMax, kMax, 128);
  EXPECT_TRUE(has);
  EXPECT_NEAR(value, 1.5f, 1e-3);
}

TEST(AudioParamTimelineDeathTest, Overlaps) {
  EXPECT_DEATH(
      {
        AudioParamTimeline t;
        t.SetValueCurveAtTime({0, 1}, 0, 1);
        t.SetValueCurveAtTime({0, 1}, 0.5, 1);
      },
      "!overlap");
  EXPECT_DEATH(
      {
        AudioParamTimeline t;
        t.SetValueCurveAtTime({0, 1}, 0, 1);
        t.SetValueAtTime(1, 0.5);
      },
      "event->Time\\(\\) >= end_time");
  EXPECT_DEATH(
      {
        AudioParamTimeline t;
        t.SetValueAtTime(1, 0);
        t.SetValueCurveAtTime({0, 1}, 0.5, 1);
      },
      "false");
  EXPECT_DEATH(
      {
        AudioParamTimeline t;
        t.SetValueCurveAtTime({1}, 0, 1);
      },
      "curve.size\\(\\) >= 2");
  // Touching curves do not overlap, and a value exactly at a curve's end is fine.
  AudioParamTimeline t;
  t.SetValueCurveAtTime({0, 1}, 0, 1);
  t.SetValueCurveAtTime({1, 0}, 1, 1);
  t.SetValueAtTime(0.5f, 2);
  EXPECT_EQ(t.EventCountForTesting(), 5u);
}

}  // namespace
}  // namespace blink
