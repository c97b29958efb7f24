// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_FAKE_VIRTUAL_CAMERA_DEVICE_H_
#define STREAMCORE_TEST_FAKE_VIRTUAL_CAMERA_DEVICE_H_

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <array>
#include <atomic>
#include <map>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/file_path.h"
#include "base/files/scoped_file.h"
#include "base/posix/unix_domain_socket.h"
#include "media/base/video_frame.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/virtual_camera_contract.h"
#include "ui/gfx/shared_pixel_buffer.h"

namespace streamcore {

// A stand-in for the camera process in unit tests: a device on a real socket that answers as the camera process does and
// records what the producer sends. It releases a frame's buffer only when
// told to consume.
class FakeVirtualCameraDevice {
 public:
  FakeVirtualCameraDevice(const base::FilePath& path, std::string model) : model_(std::move(model)) {
    listener_.reset(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.value().c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(listen(listener_.get(), 4), 0);
    thread_ = std::thread([this] { Run(); });
  }
  ~FakeVirtualCameraDevice() {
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
  // Y, U and V of the top-left pixel of every frame, in arrival order.
  std::vector<std::array<uint8_t, 3>> pixels() {
    std::lock_guard lock(mutex_);
    return pixels_;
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
      case vcam::MessageType::kBufferAnnounce: {
        auto announce =
            vcam::ReadMessage<vcam::BufferAnnounce>(packet, vcam::MessageType::kBufferAnnounce);
        EXPECT_EQ(fds.size(), 1u);
        if (!announce || fds.size() != 1)
          break;
        auto buffer = gfx::SharedPixelBuffer::Import(
            announce->buffer_id, announce->pixel_format, announce->width, announce->height,
            announce->luma_stride, announce->chroma_stride, std::move(fds[0]));
        EXPECT_TRUE(buffer.has_value());
        if (buffer.has_value())
          buffers_[announce->buffer_id] = std::move(*buffer);
        ++announced_;
        break;
      }
      case vcam::MessageType::kFrame: {
        auto frame = vcam::ReadMessage<vcam::Frame>(packet, vcam::MessageType::kFrame);
        {
          std::lock_guard lock(mutex_);
          frames_.push_back(*frame);
          auto buffer = buffers_.find(frame->buffer_id);
          if (buffer != buffers_.end()) {
            const uint8_t* chroma = buffer->second->plane(1);
            pixels_.push_back({buffer->second->plane(0)[0], chroma[0], chroma[1]});
          }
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
  std::vector<std::array<uint8_t, 3>> pixels_;
  std::map<uint32_t, scoped_refptr<gfx::SharedPixelBuffer>> buffers_;
};

// A frame of one colour, as a canvas's CPU read-back delivers it.
inline scoped_refptr<TrackedVideoFrame> SolidI420Frame(gfx::Size size, uint8_t y, uint8_t u,
                                                       uint8_t v) {
  auto frame =
      media::VideoFrame::CreateFrame(media::PIXEL_FORMAT_I420, size, gfx::Rect(size), size, {});
  const uint8_t values[3] = {y, u, v};
  for (size_t plane = 0; plane < 3; ++plane) {
    const int rows = plane == 0 ? size.height() : size.height() / 2;
    for (int row = 0; row < rows; ++row) {
      std::memset(frame->writable_data(plane) + row * frame->stride(plane), values[plane],
                  static_cast<size_t>(frame->stride(plane)));
    }
  }
  return TrackedVideoFrame::FromVideoFrame(frame, base::MakeRefCounted<FrameTracker>(),
                                           base::Milliseconds(1));
}

}  // namespace streamcore

#endif  // STREAMCORE_TEST_FAKE_VIRTUAL_CAMERA_DEVICE_H_
