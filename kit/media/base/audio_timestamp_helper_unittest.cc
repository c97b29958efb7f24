// Copyright Orvo Studio authors.
#include "media/base/audio_timestamp_helper.h"

#include <gtest/gtest.h>

namespace media {
namespace {

TEST(AudioTimestampHelperTest, TimestampsComeFromTheTotalFrameCountWithoutDrift) {
  AudioTimestampHelper helper(48000);
  helper.SetBaseTimestamp(base::TimeDelta());
  for (int block = 0; block < 3; ++block)
    helper.AddFrames(1024);
  // 3072 / 48000 s = 64000 µs exactly; one block alone truncates 21333.33.
  EXPECT_EQ(helper.GetTimestamp(), base::Microseconds(64000));
  EXPECT_EQ(helper.GetFrameDuration(1024), base::Microseconds(21333));
  for (int block = 0; block < 1000 * 47; ++block)
    helper.AddFrames(1024);
  EXPECT_EQ(helper.GetTimestamp(), base::Microseconds((3 + 47000) * 1024LL * 1000000 / 48000));
}

TEST(AudioTimestampHelperTest, SettingTheBaseRestartsTheCountAndClearingForgetsIt) {
  AudioTimestampHelper helper(48000);
  EXPECT_FALSE(helper.has_base_timestamp());
  helper.SetBaseTimestamp(base::Seconds(5));
  helper.AddFrames(48000);
  EXPECT_EQ(helper.GetTimestamp(), base::Seconds(6));
  helper.SetBaseTimestamp(base::Seconds(1));
  EXPECT_EQ(helper.GetTimestamp(), base::Seconds(1));
  helper.ClearBaseTimestamp();
  EXPECT_FALSE(helper.has_base_timestamp());
}

}  // namespace
}  // namespace media
