// Copyright Orvo Studio authors.
#include "streamcore/x264_video_encoder.h"

#include <gtest/gtest.h>

#include "base/test/task_environment.h"
#include "streamcore/test/encoder_test_util.h"

extern "C" {
#include <x264.h>
}

namespace streamcore {
namespace {

using Codes = media::EncoderStatus::Codes;
using test::EncoderDriver;
using test::MakeMovingFrame;
using test::Track;

constexpr gfx::Size kSize(320, 180);

VideoEncoder::Options Options() {
  VideoEncoder::Options options = test::OptionsFor(kSize, /*source_encoder_id=*/7, 800000);
  options.keyframe_interval = base::Seconds(1);
  // "veryfast": the first preset with 8x8 transforms, so the stream is High.
  options.quality_preset = VideoEncoder::QualityPreset::kP3;
  return options;
}

class X264VideoEncoderTest : public testing::Test {
 protected:
  base::test::TaskEnvironment environment_;
  X264VideoEncoder encoder_;
  EncoderDriver driver_{encoder_};
};

TEST_F(X264VideoEncoderTest, EveryOperationBeforeInitializeAnswersNotInitialised) {
  EXPECT_EQ(driver_.Encode(Track(MakeMovingFrame(kSize, 0), {}), {}).code(),
            Codes::kEncoderInitializeNeverCompleted);
  EXPECT_EQ(driver_.ChangeOptions(Options()).code(), Codes::kEncoderInitializeNeverCompleted);
  EXPECT_EQ(driver_.Flush().code(), Codes::kEncoderInitializeNeverCompleted);
  EXPECT_TRUE(driver_.outputs().empty());
}

TEST_F(X264VideoEncoderTest, RefusesCodecsAndProfilesItCannotMake) {
  VideoEncoder::Options hevc = Options();
  hevc.codec = media::VideoCodec::kHEVC;
  EXPECT_EQ(driver_.Initialize(media::HEVCPROFILE_MAIN, hevc).code(),
            Codes::kEncoderUnsupportedCodec);
  EXPECT_EQ(driver_.Initialize(media::H264PROFILE_EXTENDED, Options()).code(),
            Codes::kEncoderInitializationError);
  EXPECT_EQ(driver_.Encode(Track(MakeMovingFrame(kSize, 0), {}), {}).code(),
            Codes::kEncoderInitializeNeverCompleted);
}

TEST_F(X264VideoEncoderTest, KeyFramesFollowTheIntervalAndRequests) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  for (int i = 0; i < 75; ++i) {
    ASSERT_TRUE(driver_
                    .Encode(Track(MakeMovingFrame(kSize, i), base::Microseconds(33333 * i)),
                            base::Microseconds(33333 * i), /*key_frame=*/i == 45)
                    .is_ok());
  }
  ASSERT_EQ(driver_.outputs().size(), 75u);
  std::vector<int> key_frames;
  for (size_t i = 0; i < driver_.outputs().size(); ++i) {
    const auto& recorded = driver_.outputs()[i];
    EXPECT_EQ(recorded.status, VideoEncoderOutputStatus::kOk);
    EXPECT_EQ(recorded.output->presentation_timestamp, base::Microseconds(33333 * i));
    EXPECT_FALSE(recorded.output->decode_timestamp.has_value());
    if (recorded.output->key_frame)
      key_frames.push_back(static_cast<int>(i));
  }
  // Every 30 frames (1 s at 30 fps), the requested one, then 30 after it.
  EXPECT_EQ(key_frames.front(), 0);
  EXPECT_NE(std::find(key_frames.begin(), key_frames.end(), 30), key_frames.end());
  EXPECT_NE(std::find(key_frames.begin(), key_frames.end(), 45), key_frames.end());
  EXPECT_EQ(std::find(key_frames.begin(), key_frames.end(), 10), key_frames.end());
  for (size_t k = 1; k < key_frames.size(); ++k)
    EXPECT_LE(key_frames[k] - key_frames[k - 1], 30);
}

TEST_F(X264VideoEncoderTest, OutputsCarryTheOptionsAndShareOneCodecDescription) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(driver_.Encode(Track(MakeMovingFrame(kSize, i), {}), base::Milliseconds(i)).is_ok());
  const auto& first = *driver_.outputs()[0].output;
  EXPECT_EQ(first.source_encoder_id, 7);
  EXPECT_EQ(first.frame_size, kSize);
  EXPECT_EQ(first.color_space, gfx::ColorSpace::CreateREC709());
  EXPECT_EQ(driver_.outputs()[1].output->extra_data, first.extra_data);
  // SPS then PPS, each behind a 4-byte start code; profile_idc 100 (High).
  const std::vector<uint8_t> extra = encoder_.GetExtraData();
  ASSERT_GT(extra.size(), 8u);
  EXPECT_EQ(std::vector<uint8_t>(extra.begin(), extra.begin() + 6),
            (std::vector<uint8_t>{0, 0, 0, 1, 0x67, 100}));
  EXPECT_EQ(first.data->as_vector()[0], 0);
  EXPECT_TRUE(driver_.Flush().is_ok());
}

TEST_F(X264VideoEncoderTest, OtherLayoutsAndSizesAreConvertedToTheConfiguredSize) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  for (auto format : {media::PIXEL_FORMAT_NV12, media::PIXEL_FORMAT_ARGB, media::PIXEL_FORMAT_XBGR})
    EXPECT_TRUE(driver_.Encode(Track(MakeMovingFrame(kSize, 1, format), {}), {}).is_ok());
  // An I420 frame of another size is scaled, never read past its planes.
  EXPECT_TRUE(driver_.Encode(Track(MakeMovingFrame(gfx::Size(64, 36), 2), {}), {}).is_ok());
  ASSERT_EQ(driver_.outputs().size(), 4u);
  EXPECT_EQ(driver_.outputs()[1].output->color_space, gfx::ColorSpace::CreateREC601());
}

TEST_F(X264VideoEncoderTest, ChangesOfRateApplyAndSizeChangesAreRefused) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  VideoEncoder::Options resized = Options();
  resized.frame_size = gfx::Size(640, 360);
  media::EncoderStatus refused = driver_.ChangeOptions(resized);
  EXPECT_EQ(refused.code(), Codes::kEncoderInitializationError);
  EXPECT_EQ(refused.message(), "Resolution change is not supported.");

  VideoEncoder::Options faster = Options();
  faster.bitrate = media::Bitrate::ConstantBitrate(400000);
  ASSERT_TRUE(driver_.ChangeOptions(faster).is_ok());
  ASSERT_TRUE(driver_.Encode(Track(MakeMovingFrame(kSize, 0), {}), {}).is_ok());
  EXPECT_EQ(driver_.outputs().back().output->bitrate.target_bps(), 400000u);
  EXPECT_EQ(driver_.outputs().back().output->frame_size, kSize);
}

TEST(X264EncoderImplTest, ParametersFollowFrameRateBitrateAndPreset) {
  struct Case {
    int64_t interval_us;
    uint32_t bitrate;
    int preset;
    std::optional<base::TimeDelta> keyframe_interval;
    int fps_num, fps_den, keyint, kbps;
  };
  const Case cases[] = {
      {33333, 6000000, 2, base::Seconds(2), 30, 1, 60, 6000},
      {33366, 4000999, 0, base::Seconds(2), 989, 33, 59, 4000},
      {16667, 2500000, 6, base::Seconds(1), 60, 1, 59, 2500},
      {33333, 1000000, 3, std::nullopt, 30, 1, X264_KEYINT_MAX_INFINITE, 1000},
  };
  for (const Case& c : cases) {
    x264_param_t params;
    X264EncoderImpl::Settings settings{
        gfx::Size(1280, 720), base::Microseconds(c.interval_us),
        media::Bitrate::ConstantBitrate(c.bitrate),
        static_cast<VideoEncoder::QualityPreset>(c.preset), c.keyframe_interval};
    ASSERT_TRUE(X264EncoderImpl::InitializeParams(params, media::H264PROFILE_HIGH, settings));
    EXPECT_EQ(params.i_fps_num, static_cast<uint32_t>(c.fps_num)) << c.interval_us;
    EXPECT_EQ(params.i_fps_den, static_cast<uint32_t>(c.fps_den)) << c.interval_us;
    EXPECT_EQ(params.i_timebase_num, static_cast<uint32_t>(c.fps_den));
    EXPECT_EQ(params.i_timebase_den, static_cast<uint32_t>(c.fps_num));
    EXPECT_NEAR(params.i_keyint_max, c.keyint, 1) << c.interval_us;
    EXPECT_EQ(params.rc.i_bitrate, c.kbps);
    EXPECT_EQ(params.rc.i_vbv_max_bitrate, c.kbps);
    EXPECT_EQ(params.rc.i_vbv_buffer_size, c.kbps);
    EXPECT_EQ(params.rc.b_filler, 1);
    EXPECT_EQ(params.i_bframe, 0);
  }
  x264_param_t params;
  EXPECT_FALSE(X264EncoderImpl::InitializeParams(
      params, media::H264PROFILE_HIGH,
      {gfx::Size(64, 64), base::Milliseconds(33), media::Bitrate(),
       static_cast<VideoEncoder::QualityPreset>(7), base::Seconds(2)}));
}

}  // namespace
}  // namespace streamcore
