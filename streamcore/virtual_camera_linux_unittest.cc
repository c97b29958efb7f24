// Copyright Orvo Studio authors.
#include "streamcore/virtual_camera_linux.h"

#include <optional>

#include <gtest/gtest.h>

#include "base/files/scoped_temp_dir.h"
#include "base/functional/bind.h"
#include "base/test/task_environment.h"
#include "media/base/video_frame.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/test/fake_virtual_camera_device.h"

namespace streamcore {
namespace {

using Error = VirtualCamera::Error;

scoped_refptr<TrackedVideoFrame> RedFrame(gfx::Size size) {
  return SolidI420Frame(size, 63, 102, 240);
}

class VirtualCameraLinuxTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.CreateUniqueTempDir());
    path_ = dir_.GetPath().AppendASCII("device.sock");
  }

  std::unique_ptr<VirtualCameraLinux> Make(gfx::Size size, float rate = 30) {
    VirtualCamera::Options options;
    options.format = {size, rate};
    options.on_started = base::BindOnce([](int* count) { ++*count; }, &started_);
    options.on_stopped = base::BindOnce([](int* count) { ++*count; }, &stopped_);
    options.on_error = base::BindOnce(
        [](std::optional<Error>* out, Error error) { *out = error; }, &error_);
    return std::make_unique<VirtualCameraLinux>(std::move(options), path_,
                                                env_.GetMockTickClock());
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
  base::ScopedTempDir dir_;
  base::FilePath path_;
  int started_ = 0;
  int stopped_ = 0;
  std::optional<Error> error_;
};

TEST_F(VirtualCameraLinuxTest, SizesThatAreNotMultiplesOfFourFailAtOnce) {
  FakeVirtualCameraDevice device(path_, kVirtualCameraConnectionModel);
  for (gfx::Size size : {gfx::Size(1280, 722), gfx::Size(1279, 720), gfx::Size(0, 720),
                         gfx::Size(-4, 8)}) {
    error_.reset();
    auto camera = Make(size);
    EXPECT_EQ(error_, Error::kInvalidFrameSize) << size.width() << "x" << size.height();
    env_.FastForwardBy(base::Seconds(6));
    camera->OnFrameReady(RedFrame(gfx::Size(1280, 720)));
  }
  EXPECT_EQ(started_, 0);
  EXPECT_EQ(device.connections(), 0);
}

TEST_F(VirtualCameraLinuxTest, MissingDeviceFailsWithConnectionFailedAfterFiveSeconds) {
  auto camera = Make(gfx::Size(64, 48));
  env_.FastForwardBy(base::Milliseconds(4950));
  camera->OnFrameReady(RedFrame(gfx::Size(64, 48)));
  EXPECT_FALSE(error_);
  env_.FastForwardBy(base::Milliseconds(50));
  EXPECT_EQ(error_, Error::kConnectionFailed);
  // No retry is left after the failure.
  EXPECT_EQ(env_.GetPendingMainThreadTaskCount(), 0u);
  EXPECT_EQ(started_, 0);
}

TEST_F(VirtualCameraLinuxTest, DeviceThatAppearsLateIsFoundByTheRetries) {
  auto camera = Make(gfx::Size(64, 48));
  env_.FastForwardBy(base::Seconds(2));
  FakeVirtualCameraDevice device(path_, kVirtualCameraConnectionModel);
  env_.FastForwardBy(base::Milliseconds(1500));
  EXPECT_EQ(started_, 1);
  EXPECT_FALSE(error_);
}

TEST_F(VirtualCameraLinuxTest, IncompatibleDeviceFails) {
  FakeVirtualCameraDevice device(
      path_, std::string(kVirtualCameraBundleIdentifier) + "/1.1.0;protocol=1.0;capabilities=15");
  auto camera = Make(gfx::Size(64, 48));
  EXPECT_EQ(error_, Error::kIncompatibleExtension);
  EXPECT_EQ(started_, 0);
}

TEST_F(VirtualCameraLinuxTest, PublishesRedI420FramesAsNV12AndStopsOnDestruction) {
  FakeVirtualCameraDevice device(path_, kVirtualCameraConnectionModel);
  auto camera = Make(gfx::Size(64, 48), 29.97f);
  EXPECT_EQ(started_, 1);
  camera->OnFrameReady(RedFrame(gfx::Size(64, 48)));
  // A frame of another size is dropped, and the camera goes on.
  camera->OnFrameReady(RedFrame(gfx::Size(32, 48)));
  camera->OnFrameReady(RedFrame(gfx::Size(64, 48)));
  while (device.frames().size() < 2)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto pixels = device.pixels();
  ASSERT_EQ(pixels.size(), 2u);
  for (const auto& pixel : pixels)
    EXPECT_EQ(pixel, (std::array<uint8_t, 3>{63, 102, 240}));
  EXPECT_EQ(device.frames()[0].duration_value, 2002);
  EXPECT_FALSE(error_);
  camera.reset();
  EXPECT_EQ(stopped_, 1);
}

}  // namespace
}  // namespace streamcore
