// Copyright Orvo Studio authors.
#include "streamcore/capture/video/linux/v4l2_capture_session.h"

#include <errno.h>
#include <linux/videodev2.h>

#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "gtest/gtest.h"
#include "streamcore/capture/video/capture_frame_layout.h"
#include "streamcore/capture/video/linux/v4l2_video_capture_device_factory.h"
#include "streamcore/capture/video/test/recording_frame_receiver.h"
#include "streamcore/capture/video/video_capture_device_client.h"

namespace streamcore {
namespace {

struct ScriptedFormat {
  uint32_t fourcc;
  uint32_t width;
  uint32_t height;
  uint32_t fps;
};

// A camera node behind the seam: lists its formats, accepts any of them,
// and hands out the buffers a test marks as filled.
class ScriptedV4l2Device : public V4l2DeviceIo {
 public:
  explicit ScriptedV4l2Device(std::vector<ScriptedFormat> formats) : formats_(std::move(formats)) {}

  int Open(const std::string&) override {
    ++opens;
    return open_error ? -open_error : 7;
  }
  void Close(int) override { ++closes; }
  void* Map(int, size_t length, size_t offset) override {
    return memory_[offset].data() + 0 * length;
  }
  void Unmap(void*, size_t) override {}
  std::unique_ptr<base::FileDescriptorWatcher::Controller> WatchReadable(
      int,
      base::RepeatingClosure) override {
    return nullptr;
  }

  int Ioctl(int, unsigned long request, void* arg) override {
    switch (request) {
      case VIDIOC_QUERYCAP: {
        auto* caps = static_cast<v4l2_capability*>(arg);
        caps->capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
        return 0;
      }
      case VIDIOC_ENUM_FMT: {
        auto* description = static_cast<v4l2_fmtdesc*>(arg);
        const auto fourccs = Fourccs();
        if (description->index >= fourccs.size())
          return -EINVAL;
        description->pixelformat = fourccs[description->index];
        return 0;
      }
      case VIDIOC_ENUM_FRAMESIZES: {
        auto* size = static_cast<v4l2_frmsizeenum*>(arg);
        const auto matching = Matching(size->pixel_format);
        if (size->index >= matching.size())
          return -EINVAL;
        size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
        size->discrete = {matching[size->index].width, matching[size->index].height};
        return 0;
      }
      case VIDIOC_ENUM_FRAMEINTERVALS: {
        auto* interval = static_cast<v4l2_frmivalenum*>(arg);
        const auto matching = Matching(interval->pixel_format);
        if (interval->index >= 1)
          return -EINVAL;
        for (const auto& f : matching) {
          if (f.width == interval->width && f.height == interval->height) {
            interval->type = V4L2_FRMIVAL_TYPE_DISCRETE;
            interval->discrete = {1, f.fps};
            return 0;
          }
        }
        return -EINVAL;
      }
      case VIDIOC_S_FMT: {
        const auto& pix = static_cast<v4l2_format*>(arg)->fmt.pix;
        chosen = pix;
        return s_fmt_error ? -s_fmt_error : 0;
      }
      case VIDIOC_S_PARM:
        return 0;
      case VIDIOC_REQBUFS: {
        auto* request = static_cast<v4l2_requestbuffers*>(arg);
        if (request->count > 0) {
          const size_t bytes = VideoCaptureFrameAllocationSize(
              V4l2FourccToPixelFormat(chosen.pixelformat),
              gfx::Size(static_cast<int>(chosen.width), static_cast<int>(chosen.height)));
          memory_.clear();
          for (uint32_t i = 0; i < request->count; ++i)
            memory_[i * 4096 * 1024].assign(bytes, 0x80);
          buffer_bytes_ = bytes;
        }
        return 0;
      }
      case VIDIOC_QUERYBUF: {
        auto* buffer = static_cast<v4l2_buffer*>(arg);
        buffer->length = static_cast<uint32_t>(buffer_bytes_);
        buffer->m.offset = buffer->index * 4096 * 1024;
        return 0;
      }
      case VIDIOC_QBUF:
      case VIDIOC_STREAMOFF:
        return 0;
      case VIDIOC_STREAMON:
        return 0;
      case VIDIOC_DQBUF: {
        if (filled.empty())
          return -EAGAIN;
        auto* buffer = static_cast<v4l2_buffer*>(arg);
        buffer->index = filled.front().first;
        buffer->bytesused = filled.front().second;
        filled.pop_front();
        return 0;
      }
      default:
        return -ENOTTY;
    }
  }

  // Marks buffer 0 filled with a whole frame (or `bytes` bytes).
  void FillFrame(std::optional<uint32_t> bytes = std::nullopt) {
    filled.push_back({0, bytes.value_or(static_cast<uint32_t>(buffer_bytes_))});
  }

  int opens = 0;
  int closes = 0;
  int open_error = 0;
  int s_fmt_error = 0;
  v4l2_pix_format chosen{};
  std::deque<std::pair<uint32_t, uint32_t>> filled;

 private:
  std::vector<uint32_t> Fourccs() const {
    std::vector<uint32_t> fourccs;
    for (const auto& f : formats_) {
      if (std::find(fourccs.begin(), fourccs.end(), f.fourcc) == fourccs.end())
        fourccs.push_back(f.fourcc);
    }
    return fourccs;
  }
  std::vector<ScriptedFormat> Matching(uint32_t fourcc) const {
    std::vector<ScriptedFormat> matching;
    for (const auto& f : formats_) {
      if (f.fourcc == fourcc)
        matching.push_back(f);
    }
    return matching;
  }

  const std::vector<ScriptedFormat> formats_;
  std::map<size_t, std::vector<uint8_t>> memory_;
  size_t buffer_bytes_ = 0;
};

const std::vector<ScriptedFormat> kCameraFormats = {
    {V4L2_PIX_FMT_YUYV, 1280, 720, 60},
    {V4L2_PIX_FMT_NV12, 1280, 720, 30},
    // Raw Bayer: nothing downstream converts it, so it is never listed.
    {V4L2_PIX_FMT_SGRBG8, 1280, 720, 30},
};

class V4l2CaptureSessionTest : public testing::Test {
 protected:
  std::unique_ptr<VideoCaptureDeviceClient> MakeClient() {
    return CreateVideoCaptureDeviceClient(
        6, std::make_unique<test::RecordingFrameReceiver>(&log_, recorder_));
  }
  static VideoCaptureParams Request(float fps,
                                    media::VideoPixelFormat format = media::PIXEL_FORMAT_UNKNOWN) {
    VideoCaptureParams params;
    params.requested_format = {gfx::Size(1280, 720), fps, format};
    return params;
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
  test::ReceiverLog log_;
  scoped_refptr<FormatChainRecorder> recorder_ =
      base::MakeRefCounted<FormatChainRecorder>(env_.GetMainThreadTaskRunner(),
                                                base::BindRepeating([](FormatChainSnapshot) {}));
  ScriptedV4l2Device device_{kCameraFormats};
  V4l2CaptureSession session_{&device_, "/dev/video0"};
};

TEST_F(V4l2CaptureSessionTest, ListsOnlyFormatsTheClientConverts) {
  EXPECT_EQ(
      session_.GetSupportedFormats(),
      (std::vector<VideoCaptureFormat>{{gfx::Size(1280, 720), 60.0f, media::PIXEL_FORMAT_YUY2},
                                       {gfx::Size(1280, 720), 30.0f, media::PIXEL_FORMAT_NV12}}));
  EXPECT_EQ(device_.opens, device_.closes);
}

struct ChoiceCase {
  float fps;
  media::VideoPixelFormat asked;
  uint32_t chosen_fourcc;
};

TEST_F(V4l2CaptureSessionTest, ChoosesTheFormatForTheRequest) {
  const ChoiceCase cases[] = {
      {60.0f, media::PIXEL_FORMAT_UNKNOWN, V4L2_PIX_FMT_YUYV},  // Only YUYV runs at 60.
      {30.0f, media::PIXEL_FORMAT_UNKNOWN, V4L2_PIX_FMT_NV12},
      {60.0f, media::PIXEL_FORMAT_NV12, V4L2_PIX_FMT_NV12},     // The asked format wins.
      {25.0f, media::PIXEL_FORMAT_UNKNOWN, V4L2_PIX_FMT_NV12},  // Neither: preference.
  };
  for (const auto& c : cases) {
    session_.Start(Request(c.fps, c.asked), MakeClient());
    EXPECT_TRUE(session_.is_streaming());
    EXPECT_EQ(device_.chosen.pixelformat, c.chosen_fourcc) << c.fps;
    session_.Stop();
  }
}

TEST_F(V4l2CaptureSessionTest, DeliversFramesAndDropsShortOnes) {
  session_.Start(Request(60.0f), MakeClient());
  device_.FillFrame();
  session_.OnDeviceReadable();
  device_.FillFrame(100);
  session_.OnDeviceReadable();
  ASSERT_EQ(log_.frames.size(), 1u);
  EXPECT_EQ(log_.frames[0].frame_info->pixel_format, media::PIXEL_FORMAT_I420);
  EXPECT_EQ(log_.drops,
            std::vector{VideoCaptureFrameDropReason::kV4L2InvalidNumberOfBytesInBuffer});
}

TEST_F(V4l2CaptureSessionTest, APhotoIsAJpegOfTheNextGoodFrame) {
  session_.Start(Request(60.0f), MakeClient());
  mojom::BlobPtr photo;
  bool answered = false;
  session_.TakePhoto(base::BindOnce(
      [](mojom::BlobPtr* out, bool* answered, mojom::BlobPtr in) {
        *out = std::move(in);
        *answered = true;
      },
      &photo, &answered));
  device_.FillFrame(100);  // short: no photo of it
  session_.OnDeviceReadable();
  env_.RunUntilIdle();
  EXPECT_FALSE(answered);
  device_.FillFrame();
  session_.OnDeviceReadable();
  env_.RunUntilIdle();
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->mime_type, "image/jpeg");
  ASSERT_GT(photo->data.size(), 2u);
  EXPECT_EQ(photo->data[0], 0xFF);
  EXPECT_EQ(photo->data[1], 0xD8);
  EXPECT_EQ(log_.frames.size(), 1u);
}

TEST_F(V4l2CaptureSessionTest, RestartsAfterFiveChecksWithoutFrames) {
  base::test::ScopedLogCapture capture;
  session_.Start(Request(60.0f), MakeClient());
  // No frame yet: silence is not a stall.
  env_.FastForwardBy(base::Seconds(10));
  EXPECT_EQ(device_.opens, 1);
  device_.FillFrame();
  session_.OnDeviceReadable();
  // The next check sees the frame; the four after it find nothing, and the
  // fifth without a frame restarts.
  env_.FastForwardBy(base::Seconds(5));
  EXPECT_EQ(device_.opens, 1);
  env_.FastForwardBy(base::Seconds(1));
  EXPECT_EQ(device_.opens, 2);
  EXPECT_EQ(capture.CountContaining("Capture appears to have stalled, restarting."), 1u);
  EXPECT_TRUE(session_.is_streaming());
  // A restarted camera that sends nothing is not restarted again.
  env_.FastForwardBy(base::Seconds(20));
  EXPECT_EQ(device_.opens, 2);
}

struct OpenFailureCase {
  int open_errno;
  int s_fmt_errno;
  const char* event;
};

TEST_F(V4l2CaptureSessionTest, OpenFailuresReportTheirErrors) {
  const OpenFailureCase cases[] = {
      {EBUSY, 0, "error 154 ResourceInUseByOtherApp"},
      {0, EBUSY, "error 154 ResourceInUseByOtherApp"},
      {EACCES, 0, "error 153 MacSystemPermissionDenied"},
      {ENOENT, 0, "error 6 V4L2FailedToOpenV4L2DeviceDriverFile"},
  };
  for (const auto& c : cases) {
    log_.events.clear();
    device_.open_error = c.open_errno;
    device_.s_fmt_error = c.s_fmt_errno;
    session_.Start(Request(60.0f), MakeClient());
    EXPECT_FALSE(session_.is_streaming());
    EXPECT_NE(std::find(log_.events.begin(), log_.events.end(), c.event), log_.events.end())
        << c.event;
    session_.Stop();
  }
}

}  // namespace
}  // namespace streamcore

namespace streamcore {
namespace {

// The kernel's virtual test camera, where the machine has one loaded: the
// same session against a real driver. Skipped elsewhere (CI has no camera
// nodes at all).
TEST(V4l2CaptureSessionVividTest, StreamsFromTheKernelTestDriver) {
  KernelV4l2DeviceIo io;
  std::string vivid_path;
  for (int i = 0; i < 64 && vivid_path.empty(); ++i) {
    const std::string path = "/dev/video" + std::to_string(i);
    const int fd = io.Open(path);
    if (fd < 0)
      continue;
    v4l2_capability caps{};
    if (io.Ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0 &&
        std::string(reinterpret_cast<const char*>(caps.driver)) == "vivid") {
      vivid_path = path;
    }
    io.Close(fd);
  }
  if (vivid_path.empty())
    GTEST_SKIP() << "no vivid device on this machine";

  base::test::TaskEnvironment env(base::test::TaskEnvironment::MainThreadType::IO);
  V4l2CaptureSession session(&io, vivid_path);
  const std::vector<VideoCaptureFormat> formats = session.GetSupportedFormats();
  ASSERT_FALSE(formats.empty());
  test::ReceiverLog log;
  auto recorder = base::MakeRefCounted<FormatChainRecorder>(
      env.GetMainThreadTaskRunner(), base::BindRepeating([](FormatChainSnapshot) {}));
  VideoCaptureParams params;
  params.requested_format = formats.front();
  session.Start(params, CreateVideoCaptureDeviceClient(
                            6, std::make_unique<test::RecordingFrameReceiver>(&log, recorder)));
  ASSERT_TRUE(session.is_streaming());
  // The session reads when the node is readable; vivid paces itself in
  // real time.
  for (int i = 0; i < 200 && log.frames.empty(); ++i) {
    base::RunLoop loop;
    env.GetMainThreadTaskRunner()->PostDelayedTask(FROM_HERE, loop.QuitClosure(),
                                                   base::Milliseconds(10));
    loop.Run();
  }
  EXPECT_FALSE(log.frames.empty());
  session.Stop();
}

}  // namespace
}  // namespace streamcore

namespace streamcore {
namespace {

TEST(V4l2VideoCaptureDeviceFactoryTest, OpensOnlyNodesItListed) {
  base::test::TaskEnvironment env;
  V4l2VideoCaptureDeviceFactory factory(std::make_unique<ScriptedV4l2Device>(kCameraFormats),
                                        [] { return std::vector<std::string>{"/dev/video4"}; });
  std::vector<VideoCaptureError> results;
  auto create = [&](const std::string& id) {
    factory.CreateDevice(
        VideoCaptureDeviceDescriptor("", id), env.GetMainThreadTaskRunner(),
        base::BindOnce([](std::vector<VideoCaptureError>* out,
                          VideoCaptureErrorOrDevice r) { out->push_back(r.error()); },
                       &results));
    env.RunUntilIdle();
  };
  create("/dev/video4");  // Not listed yet.
  std::vector<VideoCaptureDeviceInfo> infos;
  factory.GetDevicesInfo(
      base::BindOnce([](std::vector<VideoCaptureDeviceInfo>* out,
                        std::vector<VideoCaptureDeviceInfo> in) { *out = std::move(in); },
                     &infos));
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].descriptor.device_id, "/dev/video4");
  EXPECT_EQ(infos[0].supported_formats.size(), 2u);
  create("/dev/video4");
  create("/etc/passwd");
  EXPECT_EQ(results, (std::vector{VideoCaptureError::kVideoCaptureSystemDeviceIdNotFound,
                                  VideoCaptureError::kNone,
                                  VideoCaptureError::kVideoCaptureSystemDeviceIdNotFound}));
}

}  // namespace
}  // namespace streamcore
