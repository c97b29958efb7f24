// Copyright Orvo Studio authors.
#include "streamcore/video_encoder.h"

#include <gtest/gtest.h>

namespace streamcore {
namespace {

TEST(VideoEncoderOptionsTest, DefaultOptionsPrintInTheirTextForm) {
  EXPECT_EQ(VideoEncoder::Options().ToString(),
            "\n[VideoEncoder::Options]\n"
            "  bitrate:                0 (0)\n"
            "  frame rate:             inf\n"
            "  frame size:             0x0\n"
            "  keyframe_interval:      2\n"
            "  latency mode:           Realtime\n"
            "  quality preset:         P4\n"
            "  consecutive b frames:   1\n"
            "  adaptive quantization:  false\n"
            "  tuning info:            UltraLowLatency\n"
            "  codec:                  h264\n");
}

TEST(VideoEncoderOptionsTest, SetOptionsPrintTheirValues) {
  VideoEncoder::Options options;
  options.bitrate = media::Bitrate::VariableBitrate(6000000, 8000000);
  options.frame_interval = base::Microseconds(40000);
  options.frame_size = gfx::Size(1920, 1080);
  options.keyframe_interval = std::nullopt;
  options.latency_mode = VideoEncoder::LatencyMode::kQuality;
  options.quality_preset = VideoEncoder::QualityPreset::kP7;
  options.tuning_info = VideoEncoder::TuningInfo::kLossless;
  options.codec = media::VideoCodec::kHEVC;
  const std::string text = options.ToString();
  for (const char* line : {"  bitrate:                6000000 (8000000)\n",
                           "  frame rate:             25\n", "  frame size:             1920x1080\n",
                           "  keyframe_interval:      -1\n", "  latency mode:           Quality\n",
                           "  quality preset:         P7\n", "  tuning info:            Lossless\n",
                           "  codec:                  hevc\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

TEST(VideoEncoderTest, KindsWithoutAnEncoderHereGiveNone) {
  EXPECT_TRUE(VideoEncoder::Create(VideoEncoder::EncoderType::kX264, nullptr));
  EXPECT_TRUE(VideoEncoder::Create(VideoEncoder::EncoderType::kOpenH264, nullptr));
  EXPECT_FALSE(VideoEncoder::Create(VideoEncoder::EncoderType::kNVENCHardware, nullptr));
  EXPECT_FALSE(VideoEncoder::Create(VideoEncoder::EncoderType::kAMD, nullptr));
}

}  // namespace
}  // namespace streamcore
