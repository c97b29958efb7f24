// Copyright Orvo Studio authors.
#include "streamcore/capture/video/fake_video_capture_device.h"

#include <memory>
#include <vector>

#include "base/functional/bind.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "gtest/gtest.h"
#include "libyuv.h"
#include "streamcore/capture/video/fake_video_capture_device_factory.h"
#include "streamcore/capture/video/test/recording_frame_receiver.h"
#include "streamcore/capture/video/video_capture_device_client.h"

namespace streamcore {
namespace {

using Mode = FakeVideoCaptureDevice::DeliveryMode;

struct OptionsCase {
  const char* options;
  std::vector<std::string> device_ids;
  std::vector<media::VideoPixelFormat> formats;  // The first format of each device.
  float frame_rate;                              // Of the first device.
  Mode mode;
};

TEST(FakeVideoCaptureDeviceFactoryTest, OptionsStringDescribesTheDevices) {
  using enum media::VideoPixelFormat;
  const OptionsCase cases[] = {
      {"", {"/dev/video0"}, {PIXEL_FORMAT_I420}, 20.0f, Mode::kOwnBuffers},
      {"device-count=3",
       {"/dev/video0", "/dev/video1", "/dev/video2"},
       {PIXEL_FORMAT_I420, PIXEL_FORMAT_Y16, PIXEL_FORMAT_MJPEG},
       20.0f,
       Mode::kOwnBuffers},
      {"device-count=0", {}, {}, 0, Mode::kOwnBuffers},
      {"fps=120", {"/dev/video0"}, {PIXEL_FORMAT_I420}, 60.0f, Mode::kOwnBuffers},
      {"fps=1", {"/dev/video0"}, {PIXEL_FORMAT_I420}, 5.0f, Mode::kOwnBuffers},
      {"fps=abc", {"/dev/video0"}, {PIXEL_FORMAT_I420}, 20.0f, Mode::kOwnBuffers},
      {"FPS=30,Ownership=CLIENT",
       {"/dev/video0"},
       {PIXEL_FORMAT_I420},
       30.0f,
       Mode::kClientBuffers},
      {"fps==30", {"/dev/video0"}, {PIXEL_FORMAT_I420}, 30.0f, Mode::kOwnBuffers},
      {"fps=", {}, {}, 0, Mode::kOwnBuffers},
      {"=30", {}, {}, 0, Mode::kOwnBuffers},
      {"a=b=c", {}, {}, 0, Mode::kOwnBuffers},
      {"config=takephotofails", {}, {}, 0, Mode::kOwnBuffers},
      {"device-count=2,config=TakePhotoFails",
       {"/dev/video0"},
       {PIXEL_FORMAT_I420},
       20.0f,
       Mode::kOwnBuffers},
  };
  for (const auto& c : cases) {
    std::vector<FakeVideoCaptureDeviceSettings> config;
    FakeVideoCaptureDeviceFactory::ParseFakeDevicesConfigFromOptionsString(c.options, &config);
    std::vector<std::string> ids;
    std::vector<media::VideoPixelFormat> formats;
    for (const auto& settings : config) {
      ids.push_back(settings.device_id);
      formats.push_back(settings.supported_formats.front().pixel_format);
      EXPECT_EQ(settings.supported_formats.size(), 6u) << c.options;
    }
    EXPECT_EQ(ids, c.device_ids) << c.options;
    EXPECT_EQ(formats, c.formats) << c.options;
    if (!config.empty()) {
      EXPECT_EQ(config[0].supported_formats[0].frame_rate, c.frame_rate) << c.options;
      EXPECT_EQ(config[0].delivery_mode, c.mode) << c.options;
    }
  }
}

TEST(FakeVideoCaptureDeviceFactoryTest, DeviceCountIsCappedAndHardwareSupportParsed) {
  std::vector<FakeVideoCaptureDeviceSettings> config;
  FakeVideoCaptureDeviceFactory::ParseFakeDevicesConfigFromOptionsString("device-count=99",
                                                                         &config);
  EXPECT_EQ(config.size(), 10u);

  base::test::ScopedLogCapture log;
  config.clear();
  FakeVideoCaptureDeviceFactory::ParseFakeDevicesConfigFromOptionsString(
      "hardware-support=pan-roll", &config);
  ASSERT_EQ(config.size(), 1u);
  const auto& support = config[0].photo_device_config.control_support;
  EXPECT_TRUE(support.pan);
  EXPECT_FALSE(support.tilt);
  EXPECT_FALSE(support.zoom);
  EXPECT_TRUE(log.Contains("Unsupported hardware support roll"));
}

TEST(FakeVideoCaptureDeviceFactoryTest, ListsDevicesAndRefusesFormatsItCannotPaint) {
  base::test::TaskEnvironment env;
  FakeVideoCaptureDeviceFactory factory;
  FakeVideoCaptureDeviceSettings settings;
  settings.device_id = "test123";
  settings.delivery_mode = Mode::kClientBuffers;
  settings.supported_formats = {{gfx::Size(1920, 1080), 60.0f, media::PIXEL_FORMAT_MJPEG}};
  FakeVideoCaptureDeviceSettings argb = settings;
  argb.device_id = "argb";
  argb.supported_formats[0].pixel_format = media::PIXEL_FORMAT_ARGB;
  factory.SetToCustomDevicesConfig({settings, argb});

  std::vector<VideoCaptureDeviceInfo> infos;
  factory.GetDevicesInfo(
      base::BindOnce([](std::vector<VideoCaptureDeviceInfo>* out,
                        std::vector<VideoCaptureDeviceInfo> in) { *out = std::move(in); },
                     &infos));
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0].descriptor.display_name(), "fake_device_0");
  EXPECT_EQ(infos[0].descriptor.device_id, "test123");
  EXPECT_EQ(infos[0].descriptor.GetCaptureApiTypeString(), "AV Foundation");
  EXPECT_EQ(infos[0].supported_formats, settings.supported_formats);

  std::vector<VideoCaptureError> results;
  for (const char* id : {"test123", "argb", "missing"}) {
    factory.CreateDevice(
        VideoCaptureDeviceDescriptor("", id), env.GetMainThreadTaskRunner(),
        base::BindOnce([](std::vector<VideoCaptureError>* out,
                          VideoCaptureErrorOrDevice r) { out->push_back(r.error()); },
                       &results));
  }
  EXPECT_TRUE(results.empty());  // Never answered before CreateDevice returns.
  env.RunUntilIdle();
  EXPECT_EQ(results,
            (std::vector{VideoCaptureError::kNone,
                         VideoCaptureError::kErrorFakeDeviceIntentionallyEmittingErrorEvent,
                         VideoCaptureError::kErrorFakeDeviceIntentionallyEmittingErrorEvent}));
}

TEST(FakeVideoCaptureDeviceTest, ChoosesTheNarrowestWideEnoughFormatThenTheClosestRate) {
  const std::vector<VideoCaptureFormat> formats = {
      {gfx::Size(320, 240), 30.0f, media::PIXEL_FORMAT_I420},
      {gfx::Size(640, 480), 20.0f, media::PIXEL_FORMAT_I420},
      {gfx::Size(640, 480), 30.0f, media::PIXEL_FORMAT_I420},
      {gfx::Size(1280, 720), 30.0f, media::PIXEL_FORMAT_I420},
  };
  auto choose = [&](int width, float rate) {
    return FakeVideoCaptureDevice::ChooseFormat(
        formats, VideoCaptureFormat(gfx::Size(width, 1), rate, media::PIXEL_FORMAT_UNKNOWN));
  };
  EXPECT_EQ(choose(640, 25.0f), formats[1]);
  EXPECT_EQ(choose(640, 29.0f), formats[2]);
  EXPECT_EQ(choose(4000, 30.0f), formats[0]);
}

class FakeVideoCaptureDeviceRunTest : public testing::Test {
 protected:
  std::unique_ptr<VideoCaptureDeviceClient> MakeClient() {
    return CreateVideoCaptureDeviceClient(
        6, std::make_unique<test::RecordingFrameReceiver>(&log_, recorder_));
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
  test::ReceiverLog log_;
  scoped_refptr<FormatChainRecorder> recorder_ =
      base::MakeRefCounted<FormatChainRecorder>(env_.GetMainThreadTaskRunner(),
                                                base::BindRepeating([](FormatChainSnapshot) {}));
};

struct PacingCase {
  media::VideoPixelFormat format;
  Mode mode;
  float frame_rate;
  media::VideoPixelFormat delivered;
};

TEST_F(FakeVideoCaptureDeviceRunTest, PacesFramesAndDeliversThemInTheirFormat) {
  const PacingCase cases[] = {
      {media::PIXEL_FORMAT_I420, Mode::kOwnBuffers, 20.0f, media::PIXEL_FORMAT_I420},
      {media::PIXEL_FORMAT_I420, Mode::kClientBuffers, 20.0f, media::PIXEL_FORMAT_I420},
      {media::PIXEL_FORMAT_MJPEG, Mode::kClientBuffers, 30.0f, media::PIXEL_FORMAT_I420},
      {media::PIXEL_FORMAT_Y16, Mode::kClientBuffers, 30.0f, media::PIXEL_FORMAT_ARGB},
  };
  for (const auto& c : cases) {
    log_ = {};
    FakeVideoCaptureDevice device({{gfx::Size(320, 240), c.frame_rate, c.format}}, c.mode, {});
    VideoCaptureParams params;
    params.requested_format = {gfx::Size(320, 240), c.frame_rate, c.format};
    device.AllocateAndStart(params, MakeClient());
    env_.FastForwardBy(base::Seconds(1));
    EXPECT_EQ(log_.frames.size() + log_.drops.size(), static_cast<size_t>(c.frame_rate))
        << media::VideoPixelFormatToString(c.format);
    ASSERT_FALSE(log_.frames.empty());
    EXPECT_EQ(log_.frames.back().frame_info->pixel_format, c.delivered);
    EXPECT_EQ(log_.frames.back().frame_info->coded_size, gfx::Size(320, 240));
    log_.frames.clear();
    device.StopAndDeAllocate();
    env_.FastForwardBy(base::Seconds(1));
    EXPECT_TRUE(log_.frames.empty());
  }
}

TEST_F(FakeVideoCaptureDeviceRunTest, PictureMovesFromFrameToFrame) {
  FakeVideoCaptureDevice device({{gfx::Size(640, 360), 30.0f, media::PIXEL_FORMAT_MJPEG}},
                                Mode::kClientBuffers, {});
  VideoCaptureParams params;
  params.requested_format = {gfx::Size(640, 360), 30.0f, media::PIXEL_FORMAT_MJPEG};
  device.AllocateAndStart(params, MakeClient());
  env_.FastForwardBy(base::Milliseconds(100));
  // The receiver holds its frames, so keep only the newest before going on:
  // the pool then has room for five more.
  ASSERT_FALSE(log_.frames.empty());
  log_.frames.erase(log_.frames.begin(), log_.frames.end() - 1);
  env_.FastForwardBy(base::Milliseconds(500));
  ASSERT_GE(log_.frames.size(), 5u);
  auto luma = [&](const ReadyFrameInBuffer& frame) {
    return test::ReadBuffer(log_, frame.buffer_id, 640 * 360);
  };
  ASSERT_FALSE(luma(log_.frames.front()).empty());
  EXPECT_NE(luma(log_.frames.front()), luma(log_.frames.back()));
  device.StopAndDeAllocate();
}

TEST_F(FakeVideoCaptureDeviceRunTest, PhotoOptionsAreClampedAndReported) {
  FakeVideoCaptureDevice device({{gfx::Size(320, 240), 30.0f, media::PIXEL_FORMAT_I420}},
                                Mode::kOwnBuffers, {});
  auto settings = std::make_unique<mojom::PhotoSettings>();
  settings->has_zoom = true;
  settings->zoom = 1000;
  bool answered = false;
  device.SetPhotoOptions(std::move(settings),
                         base::BindOnce([](bool* out, bool ok) { *out = ok; }, &answered));
  EXPECT_TRUE(answered);
  mojom::PhotoStatePtr state;
  device.GetPhotoState(base::BindOnce(
      [](mojom::PhotoStatePtr* out, mojom::PhotoStatePtr in) { *out = std::move(in); }, &state));
  ASSERT_TRUE(state);
  EXPECT_EQ(state->zoom->current, 400);

  FakePhotoDeviceConfig failing;
  failing.fail_set_photo_options = true;
  FakeVideoCaptureDevice silent({{gfx::Size(320, 240), 30.0f, media::PIXEL_FORMAT_I420}},
                                Mode::kOwnBuffers, failing);
  answered = false;
  silent.SetPhotoOptions(std::make_unique<mojom::PhotoSettings>(),
                         base::BindOnce([](bool* out, bool) { *out = true; }, &answered));
  EXPECT_FALSE(answered);
}

TEST_F(FakeVideoCaptureDeviceRunTest, APhotoIsAPngOfThePictureAnsweredLater) {
  FakeVideoCaptureDevice device({{gfx::Size(320, 240), 30.0f, media::PIXEL_FORMAT_I420}},
                                Mode::kOwnBuffers, {});
  VideoCaptureParams params;
  params.requested_format = {gfx::Size(320, 240), 30.0f, media::PIXEL_FORMAT_I420};
  device.AllocateAndStart(params, MakeClient());
  mojom::BlobPtr photo;
  device.TakePhoto(base::BindOnce([](mojom::BlobPtr* out, mojom::BlobPtr in) { *out = std::move(in); },
                                  &photo));
  EXPECT_FALSE(photo);
  env_.RunUntilIdle();
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->mime_type, "image/png");
  ASSERT_GT(photo->data.size(), 24u);
  EXPECT_EQ(photo->data[1], 'P');
  EXPECT_EQ((photo->data[18] << 8) | photo->data[19], 320);
  EXPECT_EQ((photo->data[22] << 8) | photo->data[23], 240);
  device.StopAndDeAllocate();

  FakePhotoDeviceConfig failing;
  failing.fail_take_photo = true;
  FakeVideoCaptureDevice silent({{gfx::Size(320, 240), 30.0f, media::PIXEL_FORMAT_I420}},
                                Mode::kOwnBuffers, failing);
  bool answered = false;
  silent.TakePhoto(base::BindOnce([](bool* out, mojom::BlobPtr) { *out = true; }, &answered));
  env_.RunUntilIdle();
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace streamcore
