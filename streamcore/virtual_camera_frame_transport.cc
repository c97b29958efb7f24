// Copyright Orvo Studio authors.
#include "streamcore/virtual_camera_frame_transport.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "base/json/json_reader.h"
#include "base/logging.h"
#include "base/posix/unix_domain_socket.h"
#include "base/time/tick_clock.h"
#include "base/values.h"
#include "streamcore/virtual_camera_contract.h"
#include "streamcore/virtual_camera_frame_timing.h"

namespace streamcore {

namespace {

constexpr base::TimeDelta kDiscoveryInterval = base::Seconds(1);
constexpr base::TimeDelta kFullQueueLimit = base::Milliseconds(500);
// How long a request waits for the device's answer. The device answers at
// once; this only bounds a device that hangs.
constexpr int kReplyTimeoutMs = 2000;
// Beyond the device's eight, so that buffers the device has not yet released
// never hold up a frame that has a credit.
constexpr size_t kSlotCount = kVirtualCameraSinkQueueSize + 4;

}  // namespace

VirtualCameraFrameTransport::VirtualCameraFrameTransport(base::FilePath socket_path,
                                                         const base::TickClock* clock)
    : socket_path_(std::move(socket_path)), clock_(clock) {}

VirtualCameraFrameTransport::~VirtualCameraFrameTransport() { CloseSink(); }

VirtualCameraFrameTransport::Status VirtualCameraFrameTransport::status() {
  if (!connection_.is_valid())
    DiscoverThrottled();
  return status_;
}

void VirtualCameraFrameTransport::DiscoverThrottled() {
  const base::TimeTicks now = clock_->NowTicks();
  if (last_discovery_ && now - *last_discovery_ < kDiscoveryInterval)
    return;
  last_discovery_ = now;
  Discover();
}

void VirtualCameraFrameTransport::Discover() {
  status_ = Status::kUnavailable;
  base::ScopedFD fd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  if (!fd.is_valid())
    return;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& path = socket_path_.value();
  if (path.size() >= sizeof(address.sun_path))
    return;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  if (connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    return;
  // Program frames go only to a device run by our own user.
  if (!IsVirtualCameraPeerOurUser(fd.get())) {
    LOG(ERROR) << "The virtual camera socket belongs to another user; not publishing to it.";
    return;
  }
  connection_ = std::move(fd);

  vcam::Hello hello;
  hello.role = vcam::Role::kProducer;
  if (!Send(&hello, sizeof(hello)) || ReceiveStatus() != 0) {
    connection_.reset();
    return;
  }
  vcam::MessageHeader describe{vcam::MessageType::kDescribe};
  std::optional<std::vector<uint8_t>> packet;
  if (Send(&describe, sizeof(describe)))
    packet = ReceiveOfType(static_cast<uint32_t>(vcam::MessageType::kDescription));
  std::optional<base::Value> description;
  if (packet) {
    description = base::JSONReader::Read(std::string(
        packet->begin() + sizeof(vcam::MessageHeader), packet->end()));
  }
  const base::Value::Dict* device =
      description && description->is_dict() ? description->GetDict().FindDict("device") : nullptr;
  const std::string* model = device ? device->FindString("model") : nullptr;
  if (!model || !IsCompatibleVirtualCameraConnectionModel(*model)) {
    status_ = Status::kIncompatible;
    LOG(ERROR) << "The installed Orvo virtual camera extension uses an incompatible connection "
                  "protocol. Update or replace the extension.";
    connection_.reset();
    return;
  }
  credits_ = kVirtualCameraSinkQueueSize;
  slots_.clear();
  status_ = Status::kReady;
}

bool VirtualCameraFrameTransport::Send(const void* message, size_t size, int fd) {
  std::vector<int> fds;
  if (fd >= 0)
    fds.push_back(fd);
  return base::UnixDomainSocket::SendMsg(connection_.get(), message, size, fds);
}

std::optional<std::vector<uint8_t>> VirtualCameraFrameTransport::ReceiveOfType(uint32_t type) {
  // Real time even under a test's mock clock: this bounds a wait on a peer.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyTimeoutMs);
  for (;;) {
    const int64_t remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
    if (remaining <= 0)
      return std::nullopt;
    pollfd waiting{connection_.get(), POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(remaining)) <= 0)
      return std::nullopt;
    std::vector<uint8_t> packet(vcam::kMaxMessageSize);
    std::vector<base::ScopedFD> fds;  // A producer takes no descriptors; closed here.
    const ssize_t size = base::UnixDomainSocket::RecvMsg(connection_.get(), packet.data(),
                                                         packet.size(), &fds);
    if (size <= 0)
      return std::nullopt;
    packet.resize(static_cast<size_t>(size));
    const auto received = vcam::PeekMessageType(packet);
    if (received && static_cast<uint32_t>(*received) == type)
      return packet;
    TakeBack(packet);
  }
}

void VirtualCameraFrameTransport::TakeBack(std::span<const uint8_t> packet) {
  auto released =
      vcam::ReadMessage<vcam::BufferReleased>(packet, vcam::MessageType::kBufferReleased);
  if (!released)
    return;
  // A release of a buffer the device does not hold is the device's
  // confusion; it never adds a credit.
  for (Slot& slot : slots_) {
    if (slot.buffer->id() == released->buffer_id && slot.with_device) {
      slot.with_device = false;
      ++credits_;
    }
  }
}

std::optional<int32_t> VirtualCameraFrameTransport::ReceiveStatus() {
  auto packet = ReceiveOfType(static_cast<uint32_t>(vcam::MessageType::kStatus));
  if (!packet)
    return std::nullopt;
  auto status = vcam::ReadMessage<vcam::Status>(*packet, vcam::MessageType::kStatus);
  if (!status)
    return std::nullopt;
  return status->status;
}

bool VirtualCameraFrameTransport::DrainReleases() {
  for (;;) {
    pollfd waiting{connection_.get(), POLLIN, 0};
    if (poll(&waiting, 1, 0) <= 0)
      return true;
    std::vector<uint8_t> packet(vcam::kMaxMessageSize);
    std::vector<base::ScopedFD> fds;
    const ssize_t size = base::UnixDomainSocket::RecvMsg(connection_.get(), packet.data(),
                                                         packet.size(), &fds);
    if (size <= 0)
      return false;
    packet.resize(static_cast<size_t>(size));
    TakeBack(packet);
  }
}

bool VirtualCameraFrameTransport::EnsureStreamStarted(int64_t duration_value, int32_t timescale) {
  if (!connection_.is_valid() || duration_value <= 0)
    return false;
  if (duration_value != configured_duration_value_) {
    vcam::FrameDuration set;
    set.header.type = vcam::MessageType::kSetSinkFrameDuration;
    set.value = duration_value;
    set.timescale = timescale;
    const std::optional<int32_t> set_status =
        Send(&set, sizeof(set)) ? ReceiveStatus() : std::nullopt;
    if (set_status != 0) {
      LOG(ERROR) << "Unable to configure the Orvo virtual camera sink frame rate: status="
                 << set_status.value_or(-1)
                 << " frame_rate=" << static_cast<double>(timescale) / duration_value;
      CloseSink();
      return false;
    }
    vcam::MessageHeader get{vcam::MessageType::kGetSinkFrameDuration};
    std::optional<vcam::FrameDuration> applied;
    if (Send(&get, sizeof(get))) {
      if (auto packet =
              ReceiveOfType(static_cast<uint32_t>(vcam::MessageType::kSinkFrameDuration))) {
        applied = vcam::ReadMessage<vcam::FrameDuration>(*packet,
                                                         vcam::MessageType::kSinkFrameDuration);
      }
    }
    const double requested = static_cast<double>(timescale) / duration_value;
    const double actual = applied && applied->value > 0
                              ? static_cast<double>(applied->timescale) / applied->value
                              : -1;
    if (!applied || std::abs(actual - requested) > 0.001) {
      LOG(ERROR) << "The Orvo virtual camera sink did not apply its requested frame rate: "
                 << "requested=" << requested << " actual=" << actual
                 << " read_status=" << (applied ? 0 : -1);
      CloseSink();
      return false;
    }
    configured_duration_value_ = duration_value;
  }
  if (stream_started_)
    return true;
  vcam::MessageHeader start{vcam::MessageType::kStartStream};
  if (!Send(&start, sizeof(start)) || ReceiveStatus() != 0) {
    LOG(ERROR) << "Unable to start the Orvo virtual camera sink stream.";
    CloseSink();
    return false;
  }
  stream_started_ = true;
  return true;
}

void VirtualCameraFrameTransport::CloseSink() {
  if (connection_.is_valid() && stream_started_) {
    vcam::MessageHeader stop{vcam::MessageType::kStopStream};
    Send(&stop, sizeof(stop));
  }
  // Closing the connection also tells the device that every buffer it was
  // announced is gone.
  connection_.reset();
  slots_.clear();
  credits_ = 0;
  stream_started_ = false;
  configured_duration_value_ = 0;
  full_since_.reset();
  if (status_ != Status::kIncompatible)
    status_ = Status::kUnavailable;
}

VirtualCameraFrameTransport::Slot* VirtualCameraFrameTransport::FreeSlot(
    const VirtualCameraNV12Frame& frame) {
  for (Slot& slot : slots_) {
    if (!slot.with_device && slot.buffer->width() == frame.width &&
        slot.buffer->height() == frame.height) {
      return &slot;
    }
  }
  // Buffers of another size are of no more use once every one is back.
  std::erase_if(slots_, [&](const Slot& slot) {
    return !slot.with_device &&
           (slot.buffer->width() != frame.width || slot.buffer->height() != frame.height);
  });
  if (slots_.size() >= kSlotCount)
    return nullptr;
  auto buffer = gfx::SharedPixelBuffer::Create(next_buffer_id_++, kVirtualCameraPixelFormat420v,
                                               frame.width, frame.height);
  if (!buffer.has_value())
    return nullptr;
  slots_.push_back(Slot{std::move(*buffer)});
  return &slots_.back();
}

VirtualCameraFrameTransport::PublishResult VirtualCameraFrameTransport::Publish(
    const VirtualCameraNV12Frame& frame, base::TimeTicks host_time, double frame_rate) {
  if (!frame.luma || !frame.chroma || frame.width <= 0 || frame.height <= 0 ||
      frame.width % 2 != 0 || frame.height % 2 != 0 ||
      frame.luma_stride < static_cast<size_t>(frame.width) ||
      frame.chroma_stride < static_cast<size_t>(frame.width)) {
    return PublishResult::kFrameRejected;
  }
  if (!connection_.is_valid()) {
    DiscoverThrottled();
    if (!connection_.is_valid()) {
      return status_ == Status::kIncompatible ? PublishResult::kTransportIncompatible
                                              : PublishResult::kTransportUnavailable;
    }
  }
  const VirtualCameraFrameDuration duration = VirtualCameraFrameDurationForRate(frame_rate);
  ++sequence_number_;

  auto unavailable = [this] {
    if (!connection_.is_valid())
      DiscoverThrottled();
    if (status_ == Status::kIncompatible)
      return PublishResult::kTransportIncompatible;
    return status_ == Status::kUnavailable ? PublishResult::kTransportUnavailable
                                           : PublishResult::kFrameRejected;
  };
  if (!DrainReleases()) {
    CloseSink();
    return unavailable();
  }
  if (!EnsureStreamStarted(duration.value, duration.timescale))
    return unavailable();

  Slot* slot = credits_ > 0 ? FreeSlot(frame) : nullptr;
  if (!slot) {
    ++dropped_frames_;
    const base::TimeTicks now = clock_->NowTicks();
    if (!full_since_)
      full_since_ = now;
    if (now - *full_since_ >= kFullQueueLimit) {
      LOG(WARNING) << "The Orvo virtual camera sink queue remained full; rediscovering the "
                      "published sink stream.";
      CloseSink();
      last_discovery_.reset();
    }
    return PublishResult::kPublished;
  }
  full_since_.reset();

  gfx::SharedPixelBuffer& buffer = *slot->buffer;
  for (int row = 0; row < frame.height; ++row) {
    std::memcpy(buffer.writable_plane(0) + row * buffer.stride(0),
                frame.luma + row * frame.luma_stride, static_cast<size_t>(frame.width));
  }
  for (int row = 0; row < frame.height / 2; ++row) {
    std::memcpy(buffer.writable_plane(1) + row * buffer.stride(1),
                frame.chroma + row * frame.chroma_stride, static_cast<size_t>(frame.width));
  }
  if (!slot->announced) {
    vcam::BufferAnnounce announce;
    announce.buffer_id = buffer.id();
    announce.pixel_format = buffer.pixel_format();
    announce.width = buffer.width();
    announce.height = buffer.height();
    announce.luma_stride = static_cast<uint32_t>(buffer.stride(0));
    announce.chroma_stride = static_cast<uint32_t>(buffer.stride(1));
    if (!Send(&announce, sizeof(announce), buffer.fd())) {
      LOG(ERROR) << "Unable to enqueue a Orvo virtual camera frame: status=" << errno;
      CloseSink();
      return unavailable();
    }
    slot->announced = true;
  }
  vcam::Frame message;
  message.buffer_id = buffer.id();
  message.duration_value = duration.value;
  message.duration_timescale = duration.timescale;
  message.presentation_time_ns = static_cast<uint64_t>((host_time - base::TimeTicks()).InNanoseconds());
  message.sequence_number = sequence_number_;
  if (!Send(&message, sizeof(message))) {
    LOG(ERROR) << "Unable to enqueue a Orvo virtual camera frame: status=" << errno;
    CloseSink();
    return unavailable();
  }
  slot->with_device = true;
  --credits_;
  return PublishResult::kPublished;
}

}  // namespace streamcore
