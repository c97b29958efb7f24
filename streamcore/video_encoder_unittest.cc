// Copyright Orvo Studio authors.
#include "streamcore/video_encoder.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/test/task_environment.h"
#include "streamcore/test/encoder_test_util.h"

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

class VideoEncoderContractTest : public testing::TestWithParam<VideoEncoder::EncoderType> {
 protected:
  base::test::TaskEnvironment environment_;
};

// Initialize, Encode and Flush called back to back, as the frame sink does:
// each completes once, later, in order, with the output before its encode's
// completion.
TEST_P(VideoEncoderContractTest, CallsRightAfterInitializeAreAcceptedAndCompleteLater) {
  auto encoder = VideoEncoder::Create(GetParam(), nullptr);
  ASSERT_TRUE(encoder);
  std::vector<std::string> events;
  auto done = [&events](const char* name) {
    return base::BindOnce(
        [](std::vector<std::string>* events, const char* name, media::EncoderStatus status) {
          events->push_back(std::string(name) + (status.is_ok() ? " ok" : " failed"));
        },
        &events, name);
  };
  const gfx::Size size(320, 180);
  encoder->Initialize(
      media::H264PROFILE_HIGH, test::OptionsFor(size, 1, 500000),
      base::BindRepeating(
          [](std::vector<std::string>* events, VideoEncoderOutputStatus status,
             scoped_refptr<const VideoEncoderOutput> output, scoped_refptr<FrameTracker> tracker) {
            EXPECT_TRUE(output);
            EXPECT_TRUE(tracker);
            events->push_back(status == VideoEncoderOutputStatus::kOk ? "output" : "empty");
          },
          &events),
      done("initialize"));
  encoder->Encode({test::Track(test::MakeMovingFrame(size, 0), {}), {}, true}, done("encode"));
  encoder->Flush(done("flush"));
  EXPECT_TRUE(events.empty());
  environment_.RunUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"initialize ok", "output", "encode ok", "flush ok"}));
}

INSTANTIATE_TEST_SUITE_P(SoftwareEncoders, VideoEncoderContractTest,
                         testing::Values(VideoEncoder::EncoderType::kX264,
                                         VideoEncoder::EncoderType::kOpenH264));

}  // namespace
}  // namespace streamcore
