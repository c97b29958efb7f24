// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_format.h"

#include <cmath>
#include <limits>

#include "gtest/gtest.h"
#include "streamcore/capture/video/video_capture_error.h"
#include "streamcore/capture/video/video_capture_params.h"

namespace streamcore {
namespace {

struct ValidityCase {
  int width;
  int height;
  float frame_rate;
  int pixel_format;
  bool valid;
};

TEST(VideoCaptureFormatTest, IsValidChecksSidesAreaRateAndPixelFormat) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const ValidityCase cases[] = {
      {32767, 1, 30.0f, 6, true},     {32768, 1, 30.0f, 6, false},     {1, 32768, 30.0f, 6, false},
      {16384, 16384, 30.0f, 6, true}, {16385, 16384, 30.0f, 6, false}, {640, 480, 1000.0f, 6, true},
      {640, 480, 1000.5f, 6, false},  {640, 480, -0.5f, 6, false},     {640, 480, nan, 6, false},
      {640, 480, 0.0f, 0, true},      {640, 480, 30.0f, 39, true},     {640, 480, 30.0f, 40, false},
  };
  for (const auto& c : cases) {
    const VideoCaptureFormat format(gfx::Size(c.width, c.height), c.frame_rate,
                                    static_cast<media::VideoPixelFormat>(c.pixel_format));
    EXPECT_EQ(format.IsValid(), c.valid)
        << c.width << "x" << c.height << "@" << c.frame_rate << " format " << c.pixel_format;
  }
}

TEST(VideoCaptureFormatTest, ToStringNamesSizeRateAndPixelFormat) {
  EXPECT_EQ(VideoCaptureFormat::ToString(
                VideoCaptureFormat(gfx::Size(1920, 1080), 59.94f, media::PIXEL_FORMAT_NV12)),
            "(1920x1080)@59.940fps, pixel format: PIXEL_FORMAT_NV12");
}

TEST(VideoCaptureFormatTest, PixelFormatPreferenceFollowsTheSupportedList) {
  using F = VideoCaptureFormat;
  EXPECT_TRUE(F::ComparePixelFormatPreference(media::PIXEL_FORMAT_NV12, media::PIXEL_FORMAT_I420));
  EXPECT_FALSE(F::ComparePixelFormatPreference(media::PIXEL_FORMAT_I420, media::PIXEL_FORMAT_NV12));
  EXPECT_TRUE(F::ComparePixelFormatPreference(media::PIXEL_FORMAT_MJPEG, media::PIXEL_FORMAT_Y16));
  EXPECT_FALSE(F::ComparePixelFormatPreference(media::PIXEL_FORMAT_Y16, media::PIXEL_FORMAT_XBGR));
  EXPECT_FALSE(F::ComparePixelFormatPreference(media::PIXEL_FORMAT_XBGR, media::PIXEL_FORMAT_Y16));
}

struct ConstraintsCase {
  gfx::Size requested;
  int policy;
  gfx::Size min;
  gfx::Size max;
};

TEST(VideoCaptureParamsTest, SuggestConstraintsFollowsTheResolutionPolicy) {
  const ConstraintsCase cases[] = {
      {{1280, 720}, 1, {320, 180}, {1280, 720}},   {{640, 480}, 1, {240, 180}, {640, 480}},
      {{1080, 1920}, 1, {102, 180}, {1080, 1920}}, {{641, 361}, 1, {320, 180}, {640, 360}},
      {{641, 361}, 0, {640, 360}, {640, 360}},     {{320, 180}, 1, {320, 180}, {320, 180}},
      {{1280, 720}, 2, {2, 2}, {1280, 720}},       {{1, 720}, 2, {0, 0}, {0, 720}},
      {{1280, 720}, 0, {1280, 720}, {1280, 720}},  {{1280, 720}, 3, {0, 0}, {1280, 720}},
  };
  for (const auto& c : cases) {
    VideoCaptureParams params;
    params.requested_format.frame_size = c.requested;
    params.resolution_change_policy = static_cast<ResolutionChangePolicy>(c.policy);
    const auto constraints = params.SuggestConstraints();
    EXPECT_EQ(constraints.min_frame_size, c.min) << c.requested << " policy " << c.policy;
    EXPECT_EQ(constraints.max_frame_size, c.max) << c.requested << " policy " << c.policy;
    EXPECT_EQ(constraints.fixed_aspect_ratio, c.policy == 1);
  }
}

TEST(VideoCaptureParamsTest, DefaultRequestAsksForNothingInParticular) {
  const VideoCaptureParams params;
  EXPECT_EQ(params.requested_format, VideoCaptureFormat());
  EXPECT_FALSE(params.color_space.IsValid());
  EXPECT_EQ(params.sdr_white_level, 203.0f);
  EXPECT_EQ(params.buffer_type, VideoCaptureBufferType::kSharedMemory);
  EXPECT_EQ(params.power_line_frequency, PowerLineFrequency::kDefault);
}

TEST(VideoCaptureErrorTest, EveryCodeHasItsNameAndOthersReadUnknown) {
  const std::pair<int, const char*> cases[] = {
      {0, "None"},
      {1, "VideoCaptureControllerInvalidOrUnsupportedVideoCaptureParametersRequested"},
      {6, "V4L2FailedToOpenV4L2DeviceDriverFile"},
      {18, "V4L2MultipleContinuousTimeoutsWhileReadPolling"},
      {27, "Unknown"},
      {28, "DeviceClientTooManyFramesDroppedY16"},
      {140, "VideoCaptureDeviceAlreadyReleased"},
      {149, "WinSprout2SourceCreationFailed"},
      {153, "MacSystemPermissionDenied"},
      {154, "ResourceInUseByOtherApp"},
      {155, "FailedToCreateDesktopCaptureDevice"},
      {156, "Unknown"},
      {-1, "Unknown"},
  };
  for (const auto& [code, name] : cases)
    EXPECT_EQ(ToString(static_cast<VideoCaptureError>(code)), name) << code;
}

}  // namespace
}  // namespace streamcore
