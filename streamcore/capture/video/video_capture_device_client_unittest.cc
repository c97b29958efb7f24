// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_device_client.h"

#include <memory>
#include <string>
#include <vector>

#include "base/functional/bind.h"
#include "base/test/task_environment.h"
#include "gtest/gtest.h"
#include "streamcore/capture/video/capture_frame_layout.h"
#include "streamcore/capture/video/test/recording_frame_receiver.h"
#include "streamcore/capture/video/video_capture_buffer_pool_impl.h"

namespace streamcore {
namespace {

using test::ReceiverLog;
using test::RecordingFrameReceiver;

class VideoCaptureDeviceClientTest : public testing::Test {
 protected:
  VideoCaptureDeviceClientTest()
      : recorder_(base::MakeRefCounted<FormatChainRecorder>(
            env_.GetMainThreadTaskRunner(),
            base::BindRepeating([](FormatChainSnapshot) {}))),
        client_(CreateVideoCaptureDeviceClient(
            6,
            std::make_unique<RecordingFrameReceiver>(&log_, recorder_))) {}

  // Sends a frame of `size` in `format` filled with `fill`.
  void Send(media::VideoPixelFormat format,
            gfx::Size size,
            int rotation = 0,
            uint8_t fill = 0x80,
            int extra_bytes = 0) {
    std::vector<uint8_t> bytes(VideoCaptureFrameAllocationSize(format, size) + extra_bytes, fill);
    client_->OnIncomingCapturedData(bytes.data(), static_cast<int>(bytes.size()),
                                    VideoCaptureFormat(size, 30.0f, format), gfx::ColorSpace(),
                                    rotation, /*flip_vertically=*/false, base::TimeTicks(),
                                    base::TimeDelta());
  }

  std::vector<std::string> FrameEvents() const {
    std::vector<std::string> events;
    for (const auto& event : log_.events) {
      if (!event.starts_with("log "))
        events.push_back(event);
    }
    return events;
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
  ReceiverLog log_;
  scoped_refptr<FormatChainRecorder> recorder_;
  std::unique_ptr<VideoCaptureDeviceClient> client_;
};

TEST_F(VideoCaptureDeviceClientTest, RotatedOddNv12IsCroppedConvertedAndTurned) {
  Send(media::PIXEL_FORMAT_NV12, gfx::Size(1281, 721), /*rotation=*/90);
  ASSERT_EQ(log_.frames.size(), 1u);
  const VideoFrameInfo& info = *log_.frames[0].frame_info;
  EXPECT_EQ(info.pixel_format, media::PIXEL_FORMAT_I420);
  EXPECT_EQ(info.coded_size, gfx::Size(720, 1280));
  EXPECT_EQ(info.visible_rect, gfx::Rect(0, 0, 720, 1280));
  const FormatChainSteps& chain = log_.delivered_chains[0];
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].kind, FormatChainStepKind::kConverted);
  EXPECT_EQ(chain[0].format.detail, "from:PIXEL_FORMAT_NV12");
  EXPECT_EQ(chain[0].reasons, std::vector{FormatChainReason::kConvertedToI420});
  EXPECT_EQ(chain.back().kind, FormatChainStepKind::kReceiverInput);
}

TEST_F(VideoCaptureDeviceClientTest, FrameIsDroppedWhileAllSixBuffersAreHeld) {
  for (int i = 0; i < 6; ++i)
    Send(media::PIXEL_FORMAT_I420, gfx::Size(64, 48));
  ASSERT_EQ(log_.frames.size(), 6u);
  EXPECT_EQ(client_->GetBufferPoolUtilization(), 1.0);
  Send(media::PIXEL_FORMAT_I420, gfx::Size(64, 48));
  EXPECT_EQ(log_.drops,
            std::vector{VideoCaptureFrameDropReason::kBufferPoolMaxBufferCountExceeded});
  // Letting one frame go frees its buffer for the next.
  log_.frames.erase(log_.frames.begin());
  Send(media::PIXEL_FORMAT_I420, gfx::Size(64, 48));
  EXPECT_EQ(log_.frames.back().buffer_id, 0);
}

TEST_F(VideoCaptureDeviceClientTest, DepthFramesBecomeGreyArgb) {
  std::vector<uint8_t> depth(640 * 480 * 2);
  for (size_t i = 0; i < depth.size(); i += 2) {
    depth[i] = 0x11;      // Low byte: ignored.
    depth[i + 1] = 0x7f;  // High byte: the grey level.
  }
  client_->OnIncomingCapturedData(
      depth.data(), static_cast<int>(depth.size()),
      VideoCaptureFormat(gfx::Size(640, 480), 30.0f, media::PIXEL_FORMAT_Y16), gfx::ColorSpace(), 0,
      false, base::TimeTicks(), base::TimeDelta());
  ASSERT_EQ(log_.frames.size(), 1u);
  EXPECT_EQ(log_.frames[0].frame_info->pixel_format, media::PIXEL_FORMAT_ARGB);
  EXPECT_EQ(log_.frames[0].frame_info->coded_size, gfx::Size(640, 480));
  auto handle = client_->buffer_pool()->GetHandleForInProcessAccess(log_.frames[0].buffer_id);
  const uint8_t* pixel = handle->const_data() + 4 * (640 * 240 + 320);
  EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4), (std::vector<uint8_t>{0x7f, 0x7f, 0x7f, 255}));
  EXPECT_EQ(log_.delivered_chains[0][0].reasons,
            std::vector{FormatChainReason::kConvertedY16ToArgb});

  // An odd byte count cannot be depth samples.
  client_->OnIncomingCapturedData(
      depth.data(), 640 * 480 * 2 + 1,
      VideoCaptureFormat(gfx::Size(640, 480), 30.0f, media::PIXEL_FORMAT_Y16), gfx::ColorSpace(), 0,
      false, base::TimeTicks(), base::TimeDelta());
  EXPECT_EQ(log_.drops,
            std::vector{VideoCaptureFrameDropReason::kDeviceClientFrameHasInvalidFormat});
}

TEST_F(VideoCaptureDeviceClientTest, BuffersAreAnnouncedOnceAndRetiredInOrder) {
  Send(media::PIXEL_FORMAT_I420, gfx::Size(64, 48));
  log_.frames.clear();
  Send(media::PIXEL_FORMAT_I420, gfx::Size(64, 48));  // Reuses buffer 0: no announcement.
  for (int i = 0; i < 5; ++i)
    Send(media::PIXEL_FORMAT_I420, gfx::Size(16, 16));  // Each earlier buffer is held.
  log_.frames.clear();
  // The pool is full and nothing fits: the largest free buffer (0) is
  // retired before the new one is announced.
  Send(media::PIXEL_FORMAT_I420, gfx::Size(640, 480));
  client_.reset();
  EXPECT_EQ(FrameEvents(),
            (std::vector<std::string>{
                "new 0",     "frame 0",   "frame 0",   "new 1",     "frame 1",   "new 2",
                "frame 2",   "new 3",     "frame 3",   "new 4",     "frame 4",   "new 5",
                "frame 5",   "retired 0", "new 6",     "frame 6",   "retired 1", "retired 2",
                "retired 3", "retired 4", "retired 5", "retired 6", "stopped",   "destroyed"}));
}

struct BadFrameCase {
  media::VideoPixelFormat format;
  gfx::Size size;
  int length_change;
};

TEST_F(VideoCaptureDeviceClientTest, FramesThatCannotBeConvertedAreDroppedNotRead) {
  const BadFrameCase cases[] = {
      {media::PIXEL_FORMAT_I420, {63, 48}, 0},   // Odd width on the direct path.
      {media::PIXEL_FORMAT_YUY2, {64, 48}, -1},  // One byte short.
      {media::PIXEL_FORMAT_NV21, {1, 1}, 0},     // Nothing left after cropping.
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes(VideoCaptureFrameAllocationSize(c.format, c.size) + c.length_change);
    client_->OnIncomingCapturedData(bytes.data(), static_cast<int>(bytes.size()),
                                    VideoCaptureFormat(c.size, 30.0f, c.format), gfx::ColorSpace(),
                                    0, false, base::TimeTicks(), base::TimeDelta());
  }
  EXPECT_TRUE(log_.frames.empty());
  EXPECT_EQ(log_.drops, std::vector<VideoCaptureFrameDropReason>(
                            3, VideoCaptureFrameDropReason::kDeviceClientFrameHasInvalidFormat));
}

TEST_F(VideoCaptureDeviceClientTest, AFormatWithoutConversionIsDroppedNotAStop) {
  // Half-float RGBA, as a deep-colour display delivers it: 8 bytes a pixel.
  const auto half_float = static_cast<media::VideoPixelFormat>(33);
  Send(half_float, {64, 48}, 0, 0x80, 64 * 48 * 8);
  EXPECT_TRUE(log_.frames.empty());
  EXPECT_EQ(log_.drops,
            std::vector{VideoCaptureFrameDropReason::kDeviceClientFrameHasInvalidFormat});
}

TEST_F(VideoCaptureDeviceClientTest, UndecodableJpegIsDroppedAsAFailedConversion) {
  Send(media::PIXEL_FORMAT_MJPEG, gfx::Size(64, 48), 0, 0x42, /*extra_bytes=*/500);
  EXPECT_TRUE(log_.frames.empty());
  EXPECT_EQ(log_.drops,
            std::vector{VideoCaptureFrameDropReason::kDeviceClientLibyuvConvertToI420Failed});
}

TEST_F(VideoCaptureDeviceClientTest, PackedRgbIsConvertedWithTheRec601ColourSpace) {
  Send(media::PIXEL_FORMAT_RGB24, gfx::Size(64, 48));
  Send(media::PIXEL_FORMAT_ABGR, gfx::Size(64, 48));
  Send(media::PIXEL_FORMAT_ARGB, gfx::Size(64, 48));
  ASSERT_EQ(log_.frames.size(), 3u);
  EXPECT_EQ(log_.frames[0].frame_info->pixel_format, media::PIXEL_FORMAT_I420);
  EXPECT_EQ(log_.frames[0].frame_info->color_space, gfx::ColorSpace::CreateREC601());
  EXPECT_EQ(log_.frames[1].frame_info->color_space, gfx::ColorSpace::CreateREC601());
  // ARGB goes through directly and keeps what the device said (nothing).
  EXPECT_EQ(log_.frames[2].frame_info->pixel_format, media::PIXEL_FORMAT_ARGB);
  EXPECT_FALSE(log_.frames[2].frame_info->color_space.IsValid());
}

TEST(VideoCaptureDeviceClientDeathTest, RotationMustBeAMultipleOf90) {
  base::test::TaskEnvironment env;
  ReceiverLog log;
  auto recorder = base::MakeRefCounted<FormatChainRecorder>(
      env.GetMainThreadTaskRunner(), base::BindRepeating([](FormatChainSnapshot) {}));
  auto client =
      CreateVideoCaptureDeviceClient(6, std::make_unique<RecordingFrameReceiver>(&log, recorder));
  std::vector<uint8_t> bytes(64 * 48 * 4);
  EXPECT_DEATH(client->OnIncomingCapturedData(
                   bytes.data(), static_cast<int>(bytes.size()),
                   VideoCaptureFormat(gfx::Size(64, 48), 30.0f, media::PIXEL_FORMAT_ARGB),
                   gfx::ColorSpace(), 45, false, base::TimeTicks(), base::TimeDelta()),
               "Rotation must be a multiple of 90");
}

}  // namespace
}  // namespace streamcore
