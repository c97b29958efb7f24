// Copyright Orvo Studio authors.
#include "media/base/multi_channel_resampler.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "base/functional/bind.h"

namespace media {
namespace {

// Feeds a sine on channel 0 and its negation on channel 1, continuing across
// pulls, and records the frame delays it was given.
class SineSource {
 public:
  void Read(int frame_delay, AudioBus* bus) {
    delays_.push_back(frame_delay);
    for (int i = 0; i < bus->frames(); ++i, ++position_) {
      const float v = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 1000 * position_ / 44100.0));
      bus->channel(0)[i] = v;
      bus->channel(1)[i] = -v;
    }
  }
  std::vector<int> delays_;
  int64_t position_ = 0;
};

TEST(MultiChannelResamplerTest, ChannelsStayInStepAndFollowTheRate) {
  SineSource source;
  MultiChannelResampler resampler(2, 44100.0 / 48000.0, 128,
                                  base::BindRepeating(&SineSource::Read, base::Unretained(&source)));
  auto out = AudioBus::Create(2, 480);
  for (int pass = 0; pass < 100; ++pass) {
    resampler.Resample(480, out.get());
    for (int i = 0; i < 480; ++i) {
      ASSERT_EQ(out->channel(1)[i], -out->channel(0)[i]);
    }
  }
  // 48000 output frames consumed about 44100 input frames.
  EXPECT_NEAR(static_cast<double>(source.position_), 44100, 256);
  // The last pass carries a 1 kHz sine at the new rate: 20 half periods in
  // 480 frames, so about 20 sign changes (up to one more at the edges).
  int crossings = 0;
  for (int i = 1; i < 480; ++i) {
    crossings += (out->channel(0)[i - 1] < 0) != (out->channel(0)[i] < 0);
  }
  EXPECT_GE(crossings, 19);
  EXPECT_LE(crossings, 21);
  EXPECT_EQ(source.delays_.front(), 0);
}

}  // namespace
}  // namespace media
