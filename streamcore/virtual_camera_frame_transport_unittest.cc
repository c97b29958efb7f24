// Copyright Orvo Studio authors.
#include "streamcore/virtual_camera_frame_transport.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <poll.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/scoped_temp_dir.h"
#include "base/posix/unix_domain_socket.h"
#include "base/test/simple_test_tick_clock.h"
#include "streamcore/test/fake_virtual_camera_device.h"
#include "streamcore/virtual_camera_contract.h"

namespace streamcore {
namespace {

struct TestFrame {
  explicit TestFrame(int width, int height)
      : luma(static_cast<size_t>(width * height), 63),
        chroma(static_cast<size_t>(width * height / 2), 128) {
    view.width = width;
    view.height = height;
    view.luma = luma.data();
    view.luma_stride = static_cast<size_t>(width);
    view.chroma = chroma.data();
    view.chroma_stride = static_cast<size_t>(width);
  }
  std::vector<uint8_t> luma, chroma;
  VirtualCameraNV12Frame view;
};

// Waits, without a time limit of its own, until the device has seen `count`
// frames: the device thread runs on real time.
void WaitForFrames(FakeVirtualCameraDevice& device, size_t count) {
  while (device.frames().size() < count)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class VirtualCameraFrameTransportTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.CreateUniqueTempDir());
    path_ = dir_.GetPath().AppendASCII("device.sock");
    clock_.Advance(base::Seconds(10));
  }
  base::ScopedTempDir dir_;
  base::FilePath path_;
  base::SimpleTestTickClock clock_;
  using Result = VirtualCameraFrameTransport::PublishResult;
};

TEST_F(VirtualCameraFrameTransportTest, PublishesFramesByIdWithDurationAndSequence) {
  FakeVirtualCameraDevice device(path_, kVirtualCameraConnectionModel);
  VirtualCameraFrameTransport transport(path_, &clock_);
  TestFrame frame(64, 48);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 29.97), Result::kPublished);
    WaitForFrames(device, static_cast<size_t>(i + 1));
  }
  const auto frames = device.frames();
  ASSERT_EQ(frames.size(), 20u);
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].sequence_number, i + 1);
    EXPECT_EQ(frames[i].duration_value, 2002);
    EXPECT_EQ(frames[i].duration_timescale, 60000);
  }
  // Released buffers are reused: each is announced once.
  EXPECT_LE(device.announced(), 2);
  EXPECT_EQ(device.durations_set(), std::vector<int64_t>{2002});
  EXPECT_EQ(device.starts(), 1);
  EXPECT_EQ(device.connections(), 1);
}

TEST_F(VirtualCameraFrameTransportTest, RateChangeReconfiguresTheSink) {
  FakeVirtualCameraDevice device(path_, kVirtualCameraConnectionModel);
  VirtualCameraFrameTransport transport(path_, &clock_);
  TestFrame frame(64, 48);
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30), Result::kPublished);
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 60), Result::kPublished);
  WaitForFrames(device, 2);
  EXPECT_EQ(device.durations_set(), (std::vector<int64_t>{2000, 1000}));
  EXPECT_EQ(device.starts(), 1);
}

TEST_F(VirtualCameraFrameTransportTest, SinkThatDoesNotApplyTheRateIsClosed) {
  FakeVirtualCameraDevice device(path_, kVirtualCameraConnectionModel);
  device.set_applied_duration(1000);
  VirtualCameraFrameTransport transport(path_, &clock_);
  TestFrame frame(64, 48);
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30),
            Result::kTransportUnavailable);
  EXPECT_EQ(device.starts(), 0);
  EXPECT_TRUE(device.frames().empty());
}

TEST_F(VirtualCameraFrameTransportTest, FullQueueDropsThenRediscoversAfterHalfASecond) {
  FakeVirtualCameraDevice device(path_, kVirtualCameraConnectionModel);
  device.set_consuming(false);
  VirtualCameraFrameTransport transport(path_, &clock_);
  TestFrame frame(64, 48);
  for (uint32_t i = 0; i < kVirtualCameraSinkQueueSize; ++i)
    EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30), Result::kPublished);
  WaitForFrames(device, kVirtualCameraSinkQueueSize);
  // Out of credits: dropped, still on the same connection until 0.5 s pass.
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30), Result::kPublished);
  clock_.Advance(base::Milliseconds(499));
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30), Result::kPublished);
  EXPECT_EQ(transport.dropped_frames(), 2u);
  EXPECT_EQ(device.connections(), 1);
  clock_.Advance(base::Milliseconds(1));
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30), Result::kPublished);
  EXPECT_EQ(transport.dropped_frames(), 3u);
  // The next frame finds the sink again at once, not a second later.
  device.set_consuming(true);
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30), Result::kPublished);
  WaitForFrames(device, kVirtualCameraSinkQueueSize + 1);
  EXPECT_EQ(device.connections(), 2);
  // Sequence numbers keep counting across the rediscovery.
  EXPECT_EQ(device.frames().back().sequence_number, kVirtualCameraSinkQueueSize + 4);
}

TEST_F(VirtualCameraFrameTransportTest, ModelStringsDecideCompatibility) {
  struct Case {
    const char* suffix;
    Result result;
  } cases[] = {
      {"/1.0.1;protocol=1.0;capabilities=15", Result::kPublished},
      {"/1.0.9;protocol=1.4;capabilities=31", Result::kPublished},
      {"/1.0.9;protocol=1.4;capabilities=015", Result::kPublished},
      {"/1.1.0;protocol=1.0;capabilities=15", Result::kTransportIncompatible},
      {"/1.0.1;protocol=2.0;capabilities=15", Result::kTransportIncompatible},
      {"/1.0.1;protocol=1.0;capabilities=7", Result::kTransportIncompatible},
      {"/1.0;protocol=1.0;capabilities=15", Result::kTransportIncompatible},
      {"/1.0.1;protocol=1.0;capabilities=15;extra=1", Result::kTransportIncompatible},
  };
  for (const Case& c : cases) {
    base::ScopedTempDir dir;
    ASSERT_TRUE(dir.CreateUniqueTempDir());
    const base::FilePath path = dir.GetPath().AppendASCII("device.sock");
    FakeVirtualCameraDevice device(path, std::string(kVirtualCameraBundleIdentifier) + c.suffix);
    VirtualCameraFrameTransport transport(path, &clock_);
    TestFrame frame(64, 48);
    EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30), c.result) << c.suffix;
  }
}

TEST_F(VirtualCameraFrameTransportTest, DiscoveryRunsAtMostOnceASecond) {
  VirtualCameraFrameTransport transport(path_, &clock_);
  TestFrame frame(64, 48);
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30),
            Result::kTransportUnavailable);
  FakeVirtualCameraDevice device(path_, kVirtualCameraConnectionModel);
  clock_.Advance(base::Milliseconds(999));
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30),
            Result::kTransportUnavailable);
  EXPECT_EQ(device.connections(), 0);
  clock_.Advance(base::Milliseconds(1));
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30), Result::kPublished);
  EXPECT_EQ(transport.status(), VirtualCameraFrameTransport::Status::kReady);
}

TEST_F(VirtualCameraFrameTransportTest, RejectsFramesItCannotCopy) {
  FakeVirtualCameraDevice device(path_, kVirtualCameraConnectionModel);
  VirtualCameraFrameTransport transport(path_, &clock_);
  TestFrame frame(64, 48);
  VirtualCameraNV12Frame cases[4] = {frame.view, frame.view, frame.view, frame.view};
  cases[0].luma = nullptr;
  cases[1].width = 0;
  cases[2].luma_stride = 32;
  cases[3].height = 47;
  for (const auto& bad : cases)
    EXPECT_EQ(transport.Publish(bad, clock_.NowTicks(), 30), Result::kFrameRejected);
  EXPECT_TRUE(device.frames().empty());
}

TEST_F(VirtualCameraFrameTransportTest, ClosedDeviceMakesTheTransportUnavailable) {
  TestFrame frame(64, 48);
  VirtualCameraFrameTransport transport(path_, &clock_);
  {
    FakeVirtualCameraDevice device(path_, kVirtualCameraConnectionModel);
    EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30), Result::kPublished);
    WaitForFrames(device, 1);
  }
  unlink(path_.value().c_str());
  // The device's end is gone: the next frame finds no sink.
  Result result = Result::kPublished;
  for (int i = 0; i < 3 && result == Result::kPublished; ++i) {
    clock_.Advance(base::Seconds(1));
    result = transport.Publish(frame.view, clock_.NowTicks(), 30);
  }
  EXPECT_EQ(result, Result::kTransportUnavailable);
}

}  // namespace
}  // namespace streamcore
