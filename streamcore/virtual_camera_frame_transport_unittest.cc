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
#include "streamcore/virtual_camera_contract.h"

namespace streamcore {
namespace {

// A device on a real socket that answers as the camera process does and
// records what the producer sends. It releases a frame's buffer only when
// told to consume.
class FakeDevice {
 public:
  FakeDevice(const base::FilePath& path, std::string model) : model_(std::move(model)) {
    listener_.reset(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.value().c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(listen(listener_.get(), 4), 0);
    thread_ = std::thread([this] { Run(); });
  }
  ~FakeDevice() {
    stop_ = true;
    thread_.join();
  }

  void set_consuming(bool consuming) { consuming_ = consuming; }
  void set_applied_duration(int64_t value) { applied_duration_ = value; }
  int connections() const { return connections_; }
  std::vector<vcam::Frame> frames() {
    std::lock_guard lock(mutex_);
    return frames_;
  }
  std::vector<int64_t> durations_set() {
    std::lock_guard lock(mutex_);
    return durations_set_;
  }
  int announced() const { return announced_; }
  int starts() const { return starts_; }

 private:
  void Run() {
    std::vector<base::ScopedFD> clients;
    while (!stop_) {
      std::vector<pollfd> waiting{{listener_.get(), POLLIN, 0}};
      for (auto& client : clients)
        waiting.push_back({client.get(), POLLIN, 0});
      if (poll(waiting.data(), waiting.size(), 20) <= 0)
        continue;
      if (waiting[0].revents & POLLIN) {
        clients.emplace_back(accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        ++connections_;
      }
      for (size_t i = 1; i < waiting.size(); ++i) {
        if (waiting[i].revents & (POLLIN | POLLHUP))
          Handle(clients[i - 1]);
      }
      std::erase_if(clients, [](const base::ScopedFD& fd) { return !fd.is_valid(); });
    }
  }

  void Reply(int fd, int32_t status) {
    vcam::Status message;
    message.status = status;
    base::UnixDomainSocket::SendMsg(fd, &message, sizeof(message), {});
  }

  void Handle(base::ScopedFD& client) {
    std::vector<uint8_t> packet(vcam::kMaxMessageSize);
    std::vector<base::ScopedFD> fds;
    const ssize_t size =
        base::UnixDomainSocket::RecvMsg(client.get(), packet.data(), packet.size(), &fds);
    if (size <= 0) {
      client.reset();
      return;
    }
    packet.resize(static_cast<size_t>(size));
    const int fd = client.get();
    switch (vcam::PeekMessageType(packet).value_or(vcam::MessageType{})) {
      case vcam::MessageType::kHello:
        Reply(fd, 0);
        break;
      case vcam::MessageType::kDescribe: {
        const std::string json = R"({"device": {"model": ")" + model_ + R"("}})";
        std::vector<uint8_t> reply(sizeof(vcam::MessageHeader));
        vcam::MessageHeader header{vcam::MessageType::kDescription};
        std::memcpy(reply.data(), &header, sizeof(header));
        reply.insert(reply.end(), json.begin(), json.end());
        base::UnixDomainSocket::SendMsg(fd, reply.data(), reply.size(), {});
        break;
      }
      case vcam::MessageType::kSetSinkFrameDuration: {
        auto set = vcam::ReadMessage<vcam::FrameDuration>(
            packet, vcam::MessageType::kSetSinkFrameDuration);
        std::lock_guard lock(mutex_);
        durations_set_.push_back(set->value);
        duration_ = applied_duration_ ? applied_duration_.load() : set->value;
        Reply(fd, 0);
        break;
      }
      case vcam::MessageType::kGetSinkFrameDuration: {
        vcam::FrameDuration get;
        get.header.type = vcam::MessageType::kSinkFrameDuration;
        get.value = duration_;
        get.timescale = 60000;
        base::UnixDomainSocket::SendMsg(fd, &get, sizeof(get), {});
        break;
      }
      case vcam::MessageType::kStartStream:
        ++starts_;
        Reply(fd, 0);
        break;
      case vcam::MessageType::kStopStream:
        Reply(fd, 0);
        break;
      case vcam::MessageType::kBufferAnnounce:
        EXPECT_EQ(fds.size(), 1u);
        ++announced_;
        break;
      case vcam::MessageType::kFrame: {
        auto frame = vcam::ReadMessage<vcam::Frame>(packet, vcam::MessageType::kFrame);
        {
          std::lock_guard lock(mutex_);
          frames_.push_back(*frame);
        }
        if (consuming_) {
          vcam::BufferReleased released;
          released.buffer_id = frame->buffer_id;
          base::UnixDomainSocket::SendMsg(fd, &released, sizeof(released), {});
        }
        break;
      }
      default:
        break;
    }
  }

  const std::string model_;
  base::ScopedFD listener_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> consuming_{true};
  std::atomic<int64_t> applied_duration_{0};
  std::atomic<int> connections_{0};
  std::atomic<int> announced_{0};
  std::atomic<int> starts_{0};
  int64_t duration_ = 0;
  std::mutex mutex_;
  std::vector<vcam::Frame> frames_;
  std::vector<int64_t> durations_set_;
};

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
void WaitForFrames(FakeDevice& device, size_t count) {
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
  FakeDevice device(path_, kVirtualCameraConnectionModel);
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
  FakeDevice device(path_, kVirtualCameraConnectionModel);
  VirtualCameraFrameTransport transport(path_, &clock_);
  TestFrame frame(64, 48);
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30), Result::kPublished);
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 60), Result::kPublished);
  WaitForFrames(device, 2);
  EXPECT_EQ(device.durations_set(), (std::vector<int64_t>{2000, 1000}));
  EXPECT_EQ(device.starts(), 1);
}

TEST_F(VirtualCameraFrameTransportTest, SinkThatDoesNotApplyTheRateIsClosed) {
  FakeDevice device(path_, kVirtualCameraConnectionModel);
  device.set_applied_duration(1000);
  VirtualCameraFrameTransport transport(path_, &clock_);
  TestFrame frame(64, 48);
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30),
            Result::kTransportUnavailable);
  EXPECT_EQ(device.starts(), 0);
  EXPECT_TRUE(device.frames().empty());
}

TEST_F(VirtualCameraFrameTransportTest, FullQueueDropsThenRediscoversAfterHalfASecond) {
  FakeDevice device(path_, kVirtualCameraConnectionModel);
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
    FakeDevice device(path, std::string(kVirtualCameraBundleIdentifier) + c.suffix);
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
  FakeDevice device(path_, kVirtualCameraConnectionModel);
  clock_.Advance(base::Milliseconds(999));
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30),
            Result::kTransportUnavailable);
  EXPECT_EQ(device.connections(), 0);
  clock_.Advance(base::Milliseconds(1));
  EXPECT_EQ(transport.Publish(frame.view, clock_.NowTicks(), 30), Result::kPublished);
  EXPECT_EQ(transport.status(), VirtualCameraFrameTransport::Status::kReady);
}

TEST_F(VirtualCameraFrameTransportTest, RejectsFramesItCannotCopy) {
  FakeDevice device(path_, kVirtualCameraConnectionModel);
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
    FakeDevice device(path_, kVirtualCameraConnectionModel);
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
