// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/delay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace blink {
namespace {

constexpr unsigned kBlock = 128;
constexpr float kRate = 48000;

// A ramp 1, 2, 3, ... so every output names the input frame it came from.
std::vector<float> Ramp(size_t frames) {
  std::vector<float> ramp(frames);
  for (size_t i = 0; i < frames; ++i) {
    ramp[i] = static_cast<float>(i + 1);
  }
  return ramp;
}

// The ramp at (possibly fractional) frame t, linearly interpolated, 0 before
// it starts.
double RampAt(double t) {
  auto at = [](double n) { return n < 0 ? 0.0 : n + 1; };
  const double floor_t = std::floor(t);
  return at(floor_t) + (at(floor_t + 1) - at(floor_t)) * (t - floor_t);
}

// Runs `input` through `delay` block by block (k-rate), in place when asked.
std::vector<float> RunKRate(Delay& delay, const std::vector<float>& input, bool in_place) {
  std::vector<float> output(input.size());
  for (size_t at = 0; at < input.size(); at += kBlock) {
    if (in_place) {
      std::copy_n(input.data() + at, kBlock, output.data() + at);
      delay.ProcessKRate(output.data() + at, output.data() + at, kBlock);
    } else {
      delay.ProcessKRate(input.data() + at, output.data() + at, kBlock);
    }
  }
  return output;
}

TEST(DelayTest, BufferLengthIsTheMaximumDelayRoundedUpPlusOneBlock) {
  EXPECT_EQ(Delay(0.002, kRate, kBlock).buffer_length(), 224u);
  EXPECT_EQ(Delay(2.0, kRate, kBlock).buffer_length(), 96128u);
  EXPECT_EQ(Delay::BufferLengthForDelay(2.0, kRate, kBlock), 96128u);
}

struct KRateCase {
  const char* name;
  double max_delay_time;
  double delay_frames;
  bool in_place;
  double expected_shift;  // Frames; fractional shifts interpolate.
};

TEST(DelayTest, KRateShiftsTheInputByTheClampedDelay) {
  // A 0.01 s line (608 frames) wraps every few blocks, so the straddling
  // writes and reads are covered by the longer runs.
  const KRateCase cases[] = {
      {"zero", 2.0, 0, false, 0},
      {"zero in place", 2.0, 0, true, 0},
      {"64 frames", 2.0, 64, false, 64},
      {"64 frames in place, wrapping", 0.01, 64, true, 64},
      {"half a frame", 2.0, 0.5, false, 0.5},
      {"wrapping, 300.25 frames", 0.01, 300.25, false, 300.25},
      {"above the maximum acts as it", 0.01, 5 * kRate, false, 480},
      {"negative acts as zero", 0.01, -40, false, 0},
  };
  const std::vector<float> input = Ramp(kBlock * 40);
  for (const KRateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Delay delay(c.max_delay_time, kRate, kBlock);
    delay.set_delay_frames(c.delay_frames);
    const std::vector<float> output = RunKRate(delay, input, c.in_place);
    for (size_t i = 0; i < output.size(); ++i) {
      ASSERT_NEAR(output[i], RampAt(static_cast<double>(i) - c.expected_shift), 1e-2) << "frame " << i;
    }
  }
}

TEST(DelayTest, HalfFrameDelayStartsWithHalfTheFirstInput) {
  Delay delay(2.0, kRate, kBlock);
  delay.set_delay_frames(0.5);
  const std::vector<float> output = RunKRate(delay, Ramp(kBlock), false);
  EXPECT_FLOAT_EQ(output[0], 0.5f);
  EXPECT_FLOAT_EQ(output[1], 1.5f);
}

TEST(DelayTest, ResetForgetsTheHistoryButKeepsTheDelay) {
  Delay delay(0.01, kRate, kBlock);
  delay.set_delay_frames(64);
  RunKRate(delay, Ramp(kBlock), false);
  delay.Reset();
  EXPECT_EQ(delay.delay_frames(), 64);
  std::vector<float> zeros(kBlock, 0.0f);
  const std::vector<float> output = RunKRate(delay, zeros, false);
  for (float sample : output) {
    ASSERT_EQ(sample, 0.0f);
  }
}

TEST(DelayTest, ARateFollowsPerFrameDelaysAndTreatsNaNAsTheMaximum) {
  // 0.001 s = 48 frames; the line's maximum is 0.002 s = 96 frames.
  Delay delay(0.002, kRate, kBlock);
  const std::vector<float> input = Ramp(kBlock * 4);
  std::vector<float> output(input.size());
  for (size_t at = 0; at < input.size(); at += kBlock) {
    for (unsigned i = 0; i < kBlock; ++i) {
      float& time = delay.DelayTimes()[i];
      const size_t frame = at + i;
      time = frame % 3 == 0 ? 0.001f : (frame % 3 == 1 ? std::nanf("") : -1.0f);
    }
    // 127 frames: the last three go through the one-at-a-time path.
    delay.ProcessARate(input.data() + at, output.data() + at, at + kBlock == input.size() ? kBlock - 1 : kBlock);
  }
  for (size_t i = 200; i + 1 < output.size(); ++i) {
    const double shift = i % 3 == 0 ? 48 : (i % 3 == 1 ? 96 : 0);
    ASSERT_NEAR(output[i], RampAt(static_cast<double>(i) - shift), 1e-2) << "frame " << i;
  }
}

TEST(DelayTest, HandleNaNReplacesOnlyNaNs) {
  float times[4] = {0.1f, std::nanf(""), -1.0f, std::nanf("")};
  Delay::HandleNaN(times, 4, 2.0f);
  EXPECT_EQ(times[0], 0.1f);
  EXPECT_EQ(times[1], 2.0f);
  EXPECT_EQ(times[2], -1.0f);
  EXPECT_EQ(times[3], 2.0f);
}

}  // namespace
}  // namespace blink
