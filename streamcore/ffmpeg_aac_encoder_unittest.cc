// Copyright Orvo Studio authors.
#include "streamcore/ffmpeg_aac_encoder.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace streamcore {
namespace {

media::AudioEncoder::Options Stereo(std::optional<int> bitrate) {
  return {media::AudioCodec::kAAC, bitrate, 2, 48000};
}

TEST(FFmpegAACEncoderTest, TheFirstBlockOnlyPrimesTheEncoderAndPacketsCarryTheConfig) {
  FFmpegAACEncoder encoder(Stereo(std::nullopt));
  auto bus = media::AudioBus::Create(2, 1024);
  bus->Zero();
  const FFmpegAACEncoder::EncodeResult first = encoder.Encode(*bus, base::TimeDelta());
  EXPECT_FALSE(first.data);
  const FFmpegAACEncoder::EncodeResult second = encoder.Encode(*bus, base::Microseconds(21333));
  ASSERT_TRUE(second.data);
  ASSERT_TRUE(second.codec_config);
  EXPECT_GE(second.codec_config->size(), 2u);
  // The encoder's 1024-frame priming comes first.
  EXPECT_EQ(second.pts, base::Microseconds(-21333));
  // Draining gives back the block it still held, and the stream ends.
  const auto drained = encoder.Drain();
  EXPECT_FALSE(drained.empty());
  EXPECT_TRUE(encoder.Drain().empty());
}

// Bytes coded for two seconds of noise, from `start` on.
size_t CodedBytes(FFmpegAACEncoder& encoder, int start_block) {
  auto bus = media::AudioBus::Create(2, 1024);
  uint32_t seed = 12345;
  size_t bytes = 0;
  for (int block = start_block; block < start_block + 94; ++block) {
    for (int channel = 0; channel < 2; ++channel) {
      for (int i = 0; i < 1024; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bus->channel(channel)[i] = static_cast<float>(seed >> 8) / (1 << 24) * 1.6f - 0.8f;
      }
    }
    const auto result = encoder.Encode(*bus, base::Microseconds(block * 21333));
    if (result.data)
      bytes += result.data->size();
  }
  return bytes;
}

TEST(FFmpegAACEncoderTest, ABitrateChangeReachesTheRunningEncoder) {
  FFmpegAACEncoder encoder(Stereo(64000));
  const size_t low = CodedBytes(encoder, 0);
  encoder.SetBitrate(256000);
  const size_t high = CodedBytes(encoder, 94);
  // About 16 kB against 64 kB; rate control needs a few frames to follow.
  EXPECT_GT(high, 2 * low) << low << " then " << high;
}

TEST(FFmpegAACEncoderDeathTest, OnlyStereoIsAccepted) {
  media::AudioEncoder::Options mono = Stereo(128000);
  mono.channels = 1;
  EXPECT_DEATH(FFmpegAACEncoder encoder(mono), "We only support stereo audio in this encoder");
}

}  // namespace
}  // namespace streamcore
