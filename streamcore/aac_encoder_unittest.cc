// Copyright Orvo Studio authors.
#include "streamcore/aac_encoder.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/test/task_environment.h"

namespace streamcore {
namespace {

using Codes = media::EncoderStatus::Codes;

media::AudioParameters Params(int rate, media::ChannelLayoutConfig layout, int frames) {
  return media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY, layout, rate,
                                frames);
}

media::AudioEncoder::Options AacOptions() {
  return {media::AudioCodec::kAAC, 128000, 2, 48000};
}

std::shared_ptr<const media::AudioBus> Sine(int frames, int64_t first_frame) {
  std::shared_ptr<media::AudioBus> bus = media::AudioBus::Create(2, frames);
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < frames; ++i)
      bus->channel(c)[i] = 0.25f * std::sin(2 * M_PI * 440 * (first_frame + i) / 48000.0);
  }
  return bus;
}

class AACEncoderTest : public testing::Test {
 protected:
  std::unique_ptr<AACEncoder> Make(const media::AudioParameters& params) {
    auto encoder = AACEncoder::Create(
        9, params, AacOptions(),
        base::BindRepeating(
            [](std::vector<scoped_refptr<const EncodedAudioBuffer>>* buffers,
               scoped_refptr<const EncodedAudioBuffer> buffer) { buffers->push_back(buffer); },
            &buffers_));
    return encoder.has_value() ? std::move(encoder).value() : nullptr;
  }
  void Feed(AACEncoder& encoder, int buses, int frames) {
    for (int i = 0; i < buses; ++i)
      encoder.Encode(Sine(frames, fed_ + 0));
    fed_ += int64_t{buses} * frames;
  }
  media::EncoderStatus Flush(AACEncoder& encoder) {
    std::optional<media::EncoderStatus> result;
    encoder.Flush(base::BindOnce(
        [](std::optional<media::EncoderStatus>* out, media::EncoderStatus s) { *out = s; },
        &result));
    EXPECT_TRUE(result.has_value()) << "Flush must complete before it returns";
    return *result;
  }

  base::test::TaskEnvironment environment_;
  std::vector<scoped_refptr<const EncodedAudioBuffer>> buffers_;
  int64_t fed_ = 0;
};

TEST_F(AACEncoderTest, NothingComesOutBeforeFullBlocksAndTimestampsCountBlocks) {
  auto encoder = Make(Params(48000, media::ChannelLayoutConfig::Stereo(), 128));
  ASSERT_TRUE(encoder);
  Feed(*encoder, 7, 128);
  EXPECT_TRUE(buffers_.empty());
  Feed(*encoder, 8 * 9 + 1, 128);  // Ten blocks in all.
  // FFmpeg keeps one block of look-ahead: blocks 1..9 give packets.
  ASSERT_EQ(buffers_.size(), 9u);
  EXPECT_EQ(encoder->untransmitted_blocks(), 1);
  for (size_t n = 0; n < buffers_.size(); ++n) {
    const EncodedAudioBuffer& buffer = *buffers_[n];
    EXPECT_EQ(buffer.timestamp, base::Microseconds((n + 1) * 1024 * 1000000 / 48000));
    EXPECT_EQ(buffer.duration, base::Microseconds(21333));
    EXPECT_EQ(buffer.source_encoder_id, 9);
    EXPECT_EQ(buffer.params.sample_rate(), 48000);
    ASSERT_TRUE(buffer.extra_data);
    // AudioSpecificConfig: AAC-LC, 48 kHz, stereo (0x11 0x90), then FFmpeg's
    // explicit SBR-absent extension.
    ASSERT_GE(buffer.extra_data->size(), 2u);
    EXPECT_EQ(buffer.extra_data->as_vector()[0], 0x11);
    EXPECT_EQ(buffer.extra_data->as_vector()[1], 0x90);
  }
}

TEST_F(AACEncoderTest, FlushKeepsTheLastAudioAndTheNextStreamStartsAtZero) {
  auto encoder = Make(Params(48000, media::ChannelLayoutConfig::Stereo(), 480));
  ASSERT_TRUE(encoder);
  Feed(*encoder, 10, 480);  // 4800 frames: 4 whole blocks and a 704-frame tail.
  const size_t before = buffers_.size();
  EXPECT_TRUE(Flush(*encoder).is_ok());
  // The tail block and everything FFmpeg held: at least 5 blocks in packets.
  EXPECT_GE(buffers_.size(), 5u);
  EXPECT_GT(buffers_.size(), before);
  base::TimeDelta covered;
  for (const auto& buffer : buffers_)
    covered += buffer->duration;
  EXPECT_GE(covered, base::Microseconds(4800 * 1000000LL / 48000));

  buffers_.clear();
  Feed(*encoder, 5, 480);
  ASSERT_FALSE(buffers_.empty());
  EXPECT_EQ(buffers_.front()->timestamp, base::Microseconds(21333));
}

TEST_F(AACEncoderTest, RefusesInputItCannotEncodeFaithfully) {
  EXPECT_FALSE(Make(Params(44100, media::ChannelLayoutConfig::Stereo(), 441)));
  EXPECT_FALSE(Make(Params(48000, media::ChannelLayoutConfig::Mono(), 480)));
  EXPECT_FALSE(Make(media::AudioParameters()));
  auto no_callback = AACEncoder::Create(
      1, Params(48000, media::ChannelLayoutConfig::Stereo(), 128), AacOptions(), {});
  ASSERT_FALSE(no_callback.has_value());
  EXPECT_EQ(no_callback.error().code(), Codes::kEncoderInitializationError);
  auto mono_aac = AacOptions();
  mono_aac.channels = 1;
  EXPECT_FALSE(AACEncoder::Create(1, Params(48000, media::ChannelLayoutConfig::Stereo(), 128),
                                  mono_aac, base::DoNothing())
                   .has_value());
}

}  // namespace
}  // namespace streamcore
