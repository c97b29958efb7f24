// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/desktop_capture_rules.h"

#include <cmath>
#include <limits>

#include "gtest/gtest.h"

namespace streamcore {
namespace {

TEST(DesktopCaptureRulesTest, FrameDurationRoundsAndRefusesUnusableRates) {
  EXPECT_EQ(FrameDurationForRate(30.0f), base::Microseconds(33'333));
  EXPECT_EQ(FrameDurationForRate(60.0f), base::Microseconds(16'667));
  for (float bad : {0.0f, -30.0f, std::nanf(""), std::numeric_limits<float>::infinity(),
                    1.0f / 3000.0f}) {
    EXPECT_FALSE(FrameDurationForRate(bad)) << bad;
  }
}

TEST(DesktopCaptureRulesTest, SlowCapturesKeepTenPercentOfTheCoreFree) {
  // 45 ms at 30 fps: the period grows to 50 ms, so 5 ms from now.
  EXPECT_EQ(NextCaptureDelay(base::Milliseconds(45), base::Microseconds(33'333)),
            base::Milliseconds(5));
  EXPECT_EQ(NextCaptureDelay(base::Milliseconds(3), base::Milliseconds(33)),
            base::Milliseconds(30));
}

TEST(DesktopCaptureRulesTest, FrameSizes) {
  struct Case {
    int width, height;
    DesktopFrameSizeVerdict verdict;
  } cases[] = {
      {1920, 1080, DesktopFrameSizeVerdict::kDeliver},
      {1, 600, DesktopFrameSizeVerdict::kDeliver},
      {1, 1, DesktopFrameSizeVerdict::kSkipTooSmall},
      {0, 600, DesktopFrameSizeVerdict::kSkipTooSmall},
      {600, 0, DesktopFrameSizeVerdict::kSkipTooSmall},
      {-4, 600, DesktopFrameSizeVerdict::kSkipTooSmall},
      {32768, 32768, DesktopFrameSizeVerdict::kDropTooLarge},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckDesktopFrameSize(c.width, c.height), c.verdict) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace streamcore
