// Copyright Orvo Studio authors.
#include "streamcore/virtual_camera_frame_timing.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace streamcore {
namespace {

TEST(VirtualCameraFrameTimingTest, DurationOnTimescale60000) {
  struct Case {
    double rate;
    int64_t value;
  } cases[] = {
      {30, 2000},    {29.97, 2002}, {60, 1000},     {59.94, 1001}, {25, 2400},
      {0, 60000},    {-5, 60000},   {1000, 250},    {240, 250},    {0.5, 60000},
      {std::numeric_limits<double>::infinity(), 60000},
      {std::numeric_limits<double>::quiet_NaN(), 60000},
  };
  for (const Case& c : cases) {
    const VirtualCameraFrameDuration duration = VirtualCameraFrameDurationForRate(c.rate);
    EXPECT_EQ(duration.value, c.value) << c.rate;
    EXPECT_EQ(duration.timescale, 60000) << c.rate;
  }
  // The sink's rate at 29.97 is 60000/2002, within a thousandth of the canvas.
  EXPECT_NEAR(60000.0 / VirtualCameraFrameDurationForRate(29.97).value, 29.97, 0.001);
}

TEST(VirtualCameraFrameTimingTest, MinimumIntervalIsOnePeriodLessAMillisecond) {
  struct Case {
    double rate;
    base::TimeDelta interval;
  } cases[] = {
      {30, base::Microseconds(32333)},
      {60, base::Microseconds(15666)},
      {29.97, base::Microseconds(32366)},
      {1000, base::Microseconds(0)},
      {1e6, base::Microseconds(-999)},
      {std::numeric_limits<double>::quiet_NaN(), base::Microseconds(-1000)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VirtualCameraMinimumFrameInterval(c.rate), c.interval) << c.rate;
  EXPECT_TRUE(VirtualCameraMinimumFrameInterval(0).is_max());
}

}  // namespace
}  // namespace streamcore
