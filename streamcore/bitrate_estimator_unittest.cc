// Copyright Orvo Studio authors.
#include "streamcore/bitrate_estimator.h"

#include <gtest/gtest.h>

namespace streamcore {
namespace {

// 1000 bytes every 10 ms: 800 kbit/s.
void Feed(BitrateEstimator& estimator, base::TimeTicks& now, int packets, int64_t size = 1000) {
  for (int i = 0; i < packets; ++i) {
    estimator.Update(now, size);
    now += base::Milliseconds(10);
  }
}

TEST(BitrateEstimatorTest, HasNoEstimateUntilTheFirstHalfSecondCompletes) {
  BitrateEstimator estimator;
  base::TimeTicks now = base::TimeTicks() + base::Seconds(100);
  Feed(estimator, now, 50);
  EXPECT_FALSE(estimator.bitrate().has_value());
  Feed(estimator, now, 1);
  ASSERT_TRUE(estimator.bitrate().has_value());
  EXPECT_NEAR(*estimator.bitrate(), 800000, 20000);
}

TEST(BitrateEstimatorTest, FollowsAChangeOfRate) {
  BitrateEstimator estimator;
  base::TimeTicks now = base::TimeTicks() + base::Seconds(100);
  Feed(estimator, now, 200);
  Feed(estimator, now, 500, 2000);
  EXPECT_NEAR(*estimator.bitrate(), 1600000, 100000);
}

TEST(BitrateEstimatorTest, TimeGoingBackOrASilenceClearsTheWindow) {
  BitrateEstimator estimator;
  base::TimeTicks now = base::TimeTicks() + base::Seconds(100);
  Feed(estimator, now, 40);
  // Backwards: the 40 packets are forgotten, so 10 more complete nothing.
  now -= base::Seconds(1);
  Feed(estimator, now, 11);
  EXPECT_FALSE(estimator.bitrate().has_value());
  // A silence longer than the window drops what the window held.
  now += base::Seconds(2);
  Feed(estimator, now, 30);
  EXPECT_FALSE(estimator.bitrate().has_value());
}

}  // namespace
}  // namespace streamcore
