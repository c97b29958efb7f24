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

TEST(FFmpegAACEncoderDeathTest, OnlyStereoIsAccepted) {
  media::AudioEncoder::Options mono = Stereo(128000);
  mono.channels = 1;
  EXPECT_DEATH(FFmpegAACEncoder encoder(mono), "We only support stereo audio in this encoder");
}

}  // namespace
}  // namespace streamcore
