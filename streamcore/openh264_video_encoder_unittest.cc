// Copyright Orvo Studio authors.
#include "streamcore/openh264_video_encoder.h"

#include <cstring>

#include <gtest/gtest.h>

#include "base/test/task_environment.h"
#include "media/video/avc_decoder_configuration_record.h"
#include "streamcore/test/encoder_test_util.h"

namespace streamcore {
namespace {

using Codes = media::EncoderStatus::Codes;
using test::EncoderDriver;
using test::MakeMovingFrame;
using test::Track;

constexpr gfx::Size kSize(320, 180);

VideoEncoder::Options Options() {
  return test::OptionsFor(kSize, /*source_encoder_id=*/3, /*bitrate=*/600000);
}

class OpenH264VideoEncoderTest : public testing::Test {
 protected:
  base::test::TaskEnvironment environment_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
  OpenH264VideoEncoder encoder_;
  EncoderDriver driver_{encoder_};
};

// Walks the 4-byte length fields; false when they do not tile the sample.
bool IsLengthPrefixed(const std::vector<uint8_t>& sample) {
  size_t pos = 0;
  while (pos + 4 <= sample.size()) {
    const size_t length = (size_t{sample[pos]} << 24) | (sample[pos + 1] << 16) |
                          (sample[pos + 2] << 8) | sample[pos + 3];
    pos += 4 + length;
  }
  return pos == sample.size();
}

TEST_F(OpenH264VideoEncoderTest, FirstOutputIsAnIdrWithItsConfigurationRecord) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(driver_.Encode(Track(MakeMovingFrame(kSize, i), {}), base::Milliseconds(33 * i))
                    .is_ok());
  }
  ASSERT_EQ(driver_.outputs().size(), 3u);
  const VideoEncoderOutput& first = *driver_.outputs()[0].output;
  EXPECT_TRUE(first.key_frame);
  ASSERT_TRUE(first.extra_data);
  media::AVCDecoderConfigurationRecord record;
  ASSERT_TRUE(record.Parse(first.extra_data->as_span()));
  EXPECT_EQ(record.profile_indication, 100);
  EXPECT_EQ(record.length_size, 4);
  EXPECT_TRUE(IsLengthPrefixed(first.data->as_vector()));
  EXPECT_FALSE(first.decode_timestamp.has_value());
  EXPECT_EQ(first.source_encoder_id, 3);
  EXPECT_FALSE(driver_.outputs()[1].output->key_frame);
  EXPECT_FALSE(driver_.outputs()[1].output->extra_data);
  EXPECT_EQ(driver_.outputs()[2].output->presentation_timestamp, base::Milliseconds(66));
}

TEST_F(OpenH264VideoEncoderTest, AColourSpaceChangeForcesAnIdrPicture) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  ASSERT_TRUE(driver_.Encode(Track(MakeMovingFrame(kSize, 0), {}), {}).is_ok());
  ASSERT_TRUE(driver_.Encode(Track(MakeMovingFrame(kSize, 1), {}), {}).is_ok());
  auto frame = MakeMovingFrame(kSize, 2);
  frame->set_color_space(gfx::ColorSpace::CreateREC601());
  ASSERT_TRUE(driver_.Encode(Track(frame, {}), {}).is_ok());
  EXPECT_FALSE(driver_.outputs()[1].output->key_frame);
  EXPECT_TRUE(driver_.outputs()[2].output->key_frame);
  EXPECT_EQ(driver_.outputs()[2].output->color_space, gfx::ColorSpace::CreateREC601());
}

TEST_F(OpenH264VideoEncoderTest, AFrameTenIntervalsLateBecomesAnEmptyFrame) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  auto late = MakeMovingFrame(kSize, 0);
  late->metadata().reference_time = base::TimeTicks::Now();
  environment_.AdvanceClock(base::Milliseconds(367));  // 11 intervals.
  ASSERT_TRUE(driver_.Encode(Track(late, {}), {}).is_ok());
  auto timely = MakeMovingFrame(kSize, 1);
  timely->metadata().reference_time = base::TimeTicks::Now() - base::Milliseconds(300);
  ASSERT_TRUE(driver_.Encode(Track(timely, {}), {}).is_ok());
  ASSERT_EQ(driver_.outputs().size(), 2u);
  EXPECT_EQ(driver_.outputs()[0].status, VideoEncoderOutputStatus::kEmptyFrame);
  EXPECT_FALSE(driver_.outputs()[0].output->data);
  EXPECT_TRUE(driver_.outputs()[0].tracker);
  EXPECT_EQ(driver_.outputs()[1].status, VideoEncoderOutputStatus::kOk);
}

TEST_F(OpenH264VideoEncoderTest, RefusesWhatItCannotFollow) {
  VideoEncoder::Options synchronised = Options();
  synchronised.keyframe_interval = std::nullopt;
  EXPECT_EQ(driver_.Initialize(media::H264PROFILE_HIGH, synchronised).code(),
            Codes::kEncoderInitializationError);
  VideoEncoder::Options av1 = Options();
  av1.codec = media::VideoCodec::kAV1;
  EXPECT_EQ(driver_.Initialize(media::AV1PROFILE_PROFILE_MAIN, av1).code(),
            Codes::kEncoderUnsupportedCodec);
  EXPECT_EQ(driver_.Encode(Track(MakeMovingFrame(kSize, 0), {}), {}).code(),
            Codes::kEncoderInitializeNeverCompleted);
  EXPECT_EQ(driver_.Flush().code(), Codes::kEncoderInitializeNeverCompleted);

  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  EXPECT_EQ(driver_.Initialize(media::H264PROFILE_HIGH, Options()).code(),
            Codes::kEncoderInitializeTwice);
  EXPECT_EQ(driver_.ChangeOptions(synchronised).code(), Codes::kEncoderInitializationError);
  EXPECT_TRUE(driver_.Flush().is_ok());
  EXPECT_TRUE(driver_.outputs().empty());
}

TEST(OpenH264ParamsTest, IntraPeriodAndBitrateFollowTheOptions) {
  struct Case {
    int64_t interval_us;
    uint32_t bitrate;
    unsigned intra_period;
    int target;
  };
  const Case cases[] = {
      {33333, 6000000, 60, 6000000},
      {33366, 6000000, 59, 6000000},
      {33333, 4000000000u, 60, 2147483647},
  };
  for (const Case& c : cases) {
    VideoEncoder::Options options = Options();
    options.frame_interval = base::Microseconds(c.interval_us);
    options.bitrate = media::Bitrate::ConstantBitrate(c.bitrate);
    options.keyframe_interval = base::Seconds(2);
    SEncParamExt params;
    std::memset(&params, 0, sizeof(params));
    ASSERT_TRUE(OpenH264VideoEncoder::SetUpOpenH264Params(options, media::H264PROFILE_HIGH, params));
    EXPECT_EQ(params.uiIntraPeriod, c.intra_period);
    EXPECT_EQ(params.iTargetBitrate, c.target);
    EXPECT_EQ(params.iMaxBitrate, c.target);
    EXPECT_EQ(params.sSpatialLayers[0].uiProfileIdc, PRO_HIGH);
    EXPECT_EQ(params.iEntropyCodingModeFlag, 1);
  }
}

}  // namespace
}  // namespace streamcore
