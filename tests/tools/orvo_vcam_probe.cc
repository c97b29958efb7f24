// Copyright Orvo Studio authors.
// orvo-vcam-probe: a client of the virtual camera's socket for tests and
// benchmarks. It speaks each role of the contract and prints what it saw,
// one fact per line, so scripts can check it.
//
//   orvo-vcam-probe describe [--set-sink-frame-durations=N/D,N/D,...]
//   orvo-vcam-probe consume --duration-ms=MS [--frames-log=FILE]
//   orvo-vcam-probe produce --frames=N --width=W --height=H --rate=R
//                   [--hashes-log=FILE] [--hold-ms=MS] [--unsealed-buffer]
//                   [--rediscover-ms=MS] [--latency-log=FILE]
// Common: --skip-peer-check (connect without checking who serves the
// socket: for a probe run as another user, to see the service refuse it);
// --socket=PATH (default: the device's socket).
//
// consume prints "format WxH FOURCC N/D", one line per frame into
// --frames-log ("<host ns> <WxH> <hash> <Y> <U> <V> <discontinuity>") and
// "frames N" at the end. produce prints "start-status S", "sink-id ID" and
// writes the hash of every frame it sent into --hashes-log.

#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/command_line.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/posix/unix_domain_socket.h"
#include "base/values.h"
#include "streamcore/virtual_camera_contract.h"
#include "ui/gfx/shared_pixel_buffer.h"

namespace vcam = streamcore::vcam;

namespace {

using Clock = std::chrono::steady_clock;

uint64_t NowNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000ull + now.tv_nsec;
}

uint64_t Fnv1a(const uint8_t* data, size_t size, uint64_t hash) {
  for (size_t i = 0; i < size; ++i) {
    hash ^= data[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

uint64_t HashFrame(const gfx::SharedPixelBuffer& buffer) {
  uint64_t hash = 1469598103934665603ull;
  for (size_t plane = 0; plane < 2; ++plane) {
    for (size_t row = 0; row < buffer.plane_height(plane); ++row)
      hash = Fnv1a(buffer.plane(plane) + row * buffer.stride(plane), buffer.width(), hash);
  }
  return hash;
}

class Connection {
 public:
  bool Open(const std::string& path, bool check_peer) {
    fd_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
      std::printf("connect-failed %s\n", std::strerror(errno));
      return false;
    }
    if (check_peer && !streamcore::IsVirtualCameraPeerOurUser(fd_)) {
      std::printf("refused-server another user\n");
      return false;
    }
    return true;
  }
  ~Connection() {
    if (fd_ >= 0)
      close(fd_);
  }
  bool Send(const void* message, size_t size, int fd = -1) {
    std::vector<int> fds;
    if (fd >= 0)
      fds.push_back(fd);
    return base::UnixDomainSocket::SendMsg(fd_, message, size, fds);
  }
  // One packet; nothing on end of stream or after `timeout_ms`.
  std::optional<std::vector<uint8_t>> Receive(int timeout_ms, std::vector<base::ScopedFD>* fds) {
    pollfd waiting{fd_, POLLIN, 0};
    if (poll(&waiting, 1, timeout_ms) <= 0)
      return std::nullopt;
    std::vector<uint8_t> packet(vcam::kMaxMessageSize);
    std::vector<base::ScopedFD> received;
    const ssize_t size =
        base::UnixDomainSocket::RecvMsg(fd_, packet.data(), packet.size(), &received);
    if (size <= 0) {
      closed_ = true;
      return std::nullopt;
    }
    packet.resize(static_cast<size_t>(size));
    if (fds)
      *fds = std::move(received);
    return packet;
  }
  // Waits for the next kStatus, setting aside what else arrives.
  std::optional<int32_t> ReceiveStatus(int timeout_ms = 5000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < deadline && !closed_) {
      auto packet = Receive(100, nullptr);
      if (!packet)
        continue;
      if (auto status = vcam::ReadMessage<vcam::Status>(*packet, vcam::MessageType::kStatus))
        return status->status;
      others_.push_back(std::move(*packet));
    }
    return std::nullopt;
  }
  bool Hello(vcam::Role role) {
    vcam::Hello hello;
    hello.role = role;
    if (!Send(&hello, sizeof(hello)))
      return false;
    auto status = ReceiveStatus();
    return status && *status == 0;
  }
  std::optional<base::Value::Dict> Describe() {
    vcam::MessageHeader header{vcam::MessageType::kDescribe};
    Send(&header, sizeof(header));
    for (int i = 0; i < 50 && !closed_; ++i) {
      auto packet = Receive(100, nullptr);
      if (!packet || vcam::PeekMessageType(*packet) != vcam::MessageType::kDescription)
        continue;
      std::string json(packet->begin() + sizeof(vcam::MessageHeader), packet->end());
      auto value = base::JSONReader::Read(json);
      if (value && value->is_dict())
        return std::move(value->GetDict());
    }
    return std::nullopt;
  }
  bool closed() const { return closed_; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  bool closed_ = false;
  std::deque<std::vector<uint8_t>> others_;
};

std::string SocketPath(const base::CommandLine& command_line) {
  if (command_line.HasSwitch("socket"))
    return command_line.GetSwitchValueASCII("socket");
  return streamcore::VirtualCameraSocketPath(streamcore::kVirtualCameraDeviceUID).value();
}

int IntSwitch(const base::CommandLine& command_line, const char* name, int fallback) {
  return command_line.HasSwitch(name) ? std::atoi(command_line.GetSwitchValueASCII(name).c_str())
                                      : fallback;
}

std::string SinkId(const base::Value::Dict& description) {
  const base::Value::Dict* device = description.FindDict("device");
  const base::Value::List* streams = device ? device->FindList("streams") : nullptr;
  if (!streams)
    return "";
  for (const auto& stream : *streams) {
    const std::string* direction = stream.GetDict().FindString("direction");
    const std::string* id = stream.GetDict().FindString("stream_id");
    if (direction && id && *direction == "sink")
      return *id;
  }
  return "";
}

int Describe(const base::CommandLine& command_line, bool check_peer) {
  Connection connection;
  if (!connection.Open(SocketPath(command_line), check_peer))
    return 1;
  if (!connection.Hello(vcam::Role::kDescribe)) {
    std::printf("refused\n");
    return 3;
  }
  auto description = connection.Describe();
  if (!description) {
    std::printf("no-description\n");
    return 1;
  }
  std::printf("%s\n", base::WriteJsonWithOptions(*description, base::JSONWriter::OPTIONS_PRETTY_PRINT)
                          .value_or("")
                          .c_str());
  std::vector<std::string> durations;
  {
    std::string all = command_line.GetSwitchValueASCII("set-sink-frame-durations");
    for (size_t start = 0; start < all.size();) {
      size_t comma = all.find(',', start);
      if (comma == std::string::npos)
        comma = all.size();
      durations.push_back(all.substr(start, comma - start));
      start = comma + 1;
    }
  }
  for (const std::string& text : durations) {
    vcam::FrameDuration request;
    request.header.type = vcam::MessageType::kSetSinkFrameDuration;
    std::sscanf(text.c_str(), "%ld/%d", &request.value, &request.timescale);
    connection.Send(&request, sizeof(request));
    auto status = connection.ReceiveStatus();
    std::printf("set-sink-frame-duration %s status %d\n", text.c_str(), status.value_or(-1));
  }
  if (!durations.empty()) {
    vcam::MessageHeader get{vcam::MessageType::kGetSinkFrameDuration};
    connection.Send(&get, sizeof(get));
    for (int i = 0; i < 50; ++i) {
      auto packet = connection.Receive(100, nullptr);
      if (!packet)
        continue;
      if (auto duration = vcam::ReadMessage<vcam::FrameDuration>(
              *packet, vcam::MessageType::kSinkFrameDuration)) {
        std::printf("sink-frame-duration %ld/%d\n", duration->value, duration->timescale);
        break;
      }
    }
  }
  return 0;
}

int Consume(const base::CommandLine& command_line, bool check_peer) {
  Connection connection;
  if (!connection.Open(SocketPath(command_line), check_peer))
    return 1;
  if (!connection.Hello(vcam::Role::kConsumer))
    return 3;
  vcam::MessageHeader start{vcam::MessageType::kStartStream};
  connection.Send(&start, sizeof(start));
  auto status = connection.ReceiveStatus();
  std::printf("start-status %d\n", status.value_or(-1));
  if (!status || *status != 0)
    return 1;
  FILE* log = command_line.HasSwitch("frames-log")
                  ? std::fopen(command_line.GetSwitchValueASCII("frames-log").c_str(), "w")
                  : nullptr;
  std::map<uint32_t, scoped_refptr<gfx::SharedPixelBuffer>> buffers;
  std::deque<uint32_t> order;
  int frames = 0;
  const auto end = Clock::now() + std::chrono::milliseconds(IntSwitch(command_line,
                                                                      "duration-ms", 2000));
  while (Clock::now() < end && !connection.closed()) {
    std::vector<base::ScopedFD> fds;
    auto packet = connection.Receive(50, &fds);
    if (!packet)
      continue;
    auto type = vcam::PeekMessageType(*packet);
    if (type == vcam::MessageType::kFormatChanged) {
      auto format = vcam::ReadMessage<vcam::FormatChanged>(*packet, *type);
      if (format) {
        const uint32_t code = format->pixel_format;
        std::printf("format %dx%d %c%c%c%c %ld/%d\n", format->width, format->height,
                    code >> 24, (code >> 16) & 0xff, (code >> 8) & 0xff, code & 0xff,
                    format->frame_duration_value, format->frame_duration_timescale);
        std::fflush(stdout);
      }
    } else if (type == vcam::MessageType::kBufferAnnounce) {
      auto announce = vcam::ReadMessage<vcam::BufferAnnounce>(*packet, *type);
      if (!announce || fds.size() != 1)
        continue;
      auto buffer = gfx::SharedPixelBuffer::Import(
          announce->buffer_id, announce->pixel_format, announce->width, announce->height,
          announce->luma_stride, announce->chroma_stride, std::move(fds.front()));
      if (!buffer.has_value()) {
        std::printf("refused-buffer %s\n", gfx::SharedPixelBufferErrorToString(buffer.error()));
        continue;
      }
      buffers[announce->buffer_id] = *buffer;
      order.push_back(announce->buffer_id);
      // Twice what the service assumes we keep.
      if (order.size() > 128) {
        buffers.erase(order.front());
        order.pop_front();
      }
    } else if (type == vcam::MessageType::kSample) {
      auto sample = vcam::ReadMessage<vcam::Sample>(*packet, *type);
      if (!sample)
        continue;
      auto it = buffers.find(sample->buffer_id);
      if (it != buffers.end()) {
        const gfx::SharedPixelBuffer& buffer = *it->second;
        ++frames;
        if (log) {
          std::fprintf(log, "%lu %lu %dx%d %016lx %d %d %d %u\n", sample->host_time_ns, NowNs(),
                       buffer.width(), buffer.height(), HashFrame(buffer), buffer.plane(0)[0],
                       buffer.plane(1)[0], buffer.plane(1)[1], sample->discontinuity);
        }
      }
      vcam::BufferReleased release;
      release.buffer_id = sample->buffer_id;
      connection.Send(&release, sizeof(release));
    }
  }
  if (log)
    std::fclose(log);
  std::printf("frames %d\n", frames);
  return 0;
}

// One test-pattern frame: every row a different grey ramp, chroma varying
// with the frame, so each frame hashes differently.
void PaintPattern(gfx::SharedPixelBuffer& buffer, int index) {
  for (size_t row = 0; row < buffer.plane_height(0); ++row) {
    uint8_t* line = buffer.writable_plane(0) + row * buffer.stride(0);
    std::memset(line, 16 + static_cast<int>((row + index * 3) % 220), buffer.width());
    line[index % buffer.width()] = 235;
  }
  for (size_t row = 0; row < buffer.plane_height(1); ++row) {
    uint8_t* line = buffer.writable_plane(1) + row * buffer.stride(1);
    std::memset(line, 64 + (index % 128), buffer.width());
  }
}

int Produce(const base::CommandLine& command_line, bool check_peer) {
  const int frame_count = IntSwitch(command_line, "frames", 90);
  const int width = IntSwitch(command_line, "width", 1920);
  const int height = IntSwitch(command_line, "height", 1080);
  const int rate = IntSwitch(command_line, "rate", 30);
  const int rediscover_ms = IntSwitch(command_line, "rediscover-ms", 0);
  const int64_t duration_value = 60000 / rate;  // On time scale 60000, as the application does.

  auto connection = std::make_unique<Connection>();
  if (!connection->Open(SocketPath(command_line), check_peer))
    return 1;
  if (!connection->Hello(vcam::Role::kProducer)) {
    std::printf("refused\n");
    return 3;
  }
  auto description = connection->Describe();
  std::printf("sink-id %s\n", description ? SinkId(*description).c_str() : "");

  if (command_line.HasSwitch("unsealed-buffer")) {
    // A buffer that could shrink under the service's mapping.
    base::ScopedFD fd(memfd_create("unsealed", MFD_CLOEXEC));
    const uint64_t bytes = gfx::SharedPixelBuffer::RequiredBytes(width, height, width, width);
    if (ftruncate(fd.get(), static_cast<off_t>(bytes)) != 0)
      return 1;
    vcam::BufferAnnounce announce;
    announce.buffer_id = 999;
    announce.pixel_format = streamcore::kVirtualCameraPixelFormat420v;
    announce.width = width;
    announce.height = height;
    announce.luma_stride = announce.chroma_stride = static_cast<uint32_t>(width);
    connection->Send(&announce, sizeof(announce), fd.get());
    vcam::Frame frame;
    frame.buffer_id = 999;
    frame.duration_value = duration_value;
    frame.duration_timescale = 60000;
    connection->Send(&frame, sizeof(frame));
    // The frame comes straight back: the buffer was never accepted.
    for (int i = 0; i < 50; ++i) {
      auto packet = connection->Receive(100, nullptr);
      if (packet && vcam::ReadMessage<vcam::BufferReleased>(*packet,
                                                            vcam::MessageType::kBufferReleased)) {
        std::printf("unsealed-buffer-returned\n");
        return 0;
      }
    }
    std::printf("unsealed-buffer-not-returned\n");
    return 1;
  }

  auto start_sink = [&](Connection& on) -> int32_t {
    vcam::FrameDuration set;
    set.header.type = vcam::MessageType::kSetSinkFrameDuration;
    set.value = duration_value;
    set.timescale = 60000;
    on.Send(&set, sizeof(set));
    const int32_t set_status = on.ReceiveStatus().value_or(-1);
    if (set_status != 0)
      return set_status;
    vcam::MessageHeader start{vcam::MessageType::kStartStream};
    on.Send(&start, sizeof(start));
    return on.ReceiveStatus().value_or(-1);
  };
  const int32_t status = start_sink(*connection);
  std::printf("start-status %d\n", status);
  std::fflush(stdout);
  if (status != 0)
    return 2;

  // Buffers are the producer's until the service gives them back.
  constexpr int kBuffers = 12;
  std::vector<scoped_refptr<gfx::SharedPixelBuffer>> buffers;
  std::vector<bool> announced(kBuffers, false), free_buffer(kBuffers, true);
  for (int i = 0; i < kBuffers; ++i) {
    buffers.push_back(*gfx::SharedPixelBuffer::Create(static_cast<uint32_t>(i + 1),
                                                      streamcore::kVirtualCameraPixelFormat420v,
                                                      width, height));
  }
  FILE* hashes = command_line.HasSwitch("hashes-log")
                     ? std::fopen(command_line.GetSwitchValueASCII("hashes-log").c_str(), "w")
                     : nullptr;
  uint32_t credits = streamcore::kVirtualCameraSinkQueueSize;
  const auto interval = std::chrono::nanoseconds(1'000'000'000 / rate);
  auto next = Clock::now();
  bool full = false;
  Clock::time_point full_since;
  int sent = 0, dropped = 0;
  uint64_t sequence = 0;
  for (int index = 0; index < frame_count; ++index) {
    std::this_thread::sleep_until(next);
    next += interval;
    // Take back what the service returned.
    for (;;) {
      auto packet = connection->Receive(0, nullptr);
      if (!packet)
        break;
      if (auto released = vcam::ReadMessage<vcam::BufferReleased>(
              *packet, vcam::MessageType::kBufferReleased)) {
        if (released->buffer_id >= 1 && released->buffer_id <= kBuffers) {
          free_buffer[released->buffer_id - 1] = true;
          ++credits;
        }
      }
    }
    int slot = -1;
    for (int i = 0; i < kBuffers && credits > 0; ++i) {
      if (free_buffer[i]) {
        slot = i;
        break;
      }
    }
    if (slot < 0) {
      // The sink's queue is full: the frame is dropped. Full for longer
      // than the limit means the sink is gone; find it again.
      ++dropped;
      if (!full) {
        full = true;
        full_since = Clock::now();
      }
      if (rediscover_ms > 0 && Clock::now() - full_since > std::chrono::milliseconds(500)) {
        connection = std::make_unique<Connection>();
        if (connection->Open(SocketPath(command_line), check_peer) &&
            connection->Hello(vcam::Role::kProducer)) {
          auto again = connection->Describe();
          std::printf("rediscovered sink-id %s start-status %d\n",
                      again ? SinkId(*again).c_str() : "", start_sink(*connection));
          std::fflush(stdout);
        }
        announced.assign(kBuffers, false);
        free_buffer.assign(kBuffers, true);
        credits = streamcore::kVirtualCameraSinkQueueSize;
        full = false;
      }
      continue;
    }
    full = false;
    gfx::SharedPixelBuffer& buffer = *buffers[slot];
    PaintPattern(buffer, index);
    if (!announced[slot]) {
      vcam::BufferAnnounce announce;
      announce.buffer_id = buffer.id();
      announce.pixel_format = buffer.pixel_format();
      announce.width = width;
      announce.height = height;
      announce.luma_stride = static_cast<uint32_t>(buffer.stride(0));
      announce.chroma_stride = static_cast<uint32_t>(buffer.stride(1));
      connection->Send(&announce, sizeof(announce), buffer.fd());
      announced[slot] = true;
    }
    vcam::Frame frame;
    frame.buffer_id = buffer.id();
    frame.duration_value = duration_value;
    frame.duration_timescale = 60000;
    frame.presentation_time_ns = NowNs();
    frame.sequence_number = ++sequence;
    if (!connection->Send(&frame, sizeof(frame)))
      continue;
    free_buffer[slot] = false;
    --credits;
    ++sent;
    if (hashes)
      std::fprintf(hashes, "%016lx %lu\n", HashFrame(buffer), frame.presentation_time_ns);
    if (hashes)
      std::fflush(hashes);
  }
  if (hashes)
    std::fclose(hashes);
  std::printf("sent %d dropped %d\n", sent, dropped);
  std::fflush(stdout);
  const int hold_ms = IntSwitch(command_line, "hold-ms", 0);
  if (hold_ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  base::CommandLine::Init(argc, argv);
  const base::CommandLine& command_line = *base::CommandLine::ForCurrentProcess();
  const auto args = command_line.GetArgs();
  const bool check_peer = !command_line.HasSwitch("skip-peer-check");
  setvbuf(stdout, nullptr, _IOLBF, 0);
  if (args.empty()) {
    std::fprintf(stderr, "usage: orvo-vcam-probe describe|consume|produce [switches]\n");
    return 2;
  }
  if (args[0] == "describe")
    return Describe(command_line, check_peer);
  if (args[0] == "consume")
    return Consume(command_line, check_peer);
  if (args[0] == "produce")
    return Produce(command_line, check_peer);
  std::fprintf(stderr, "unknown command %s\n", args[0].c_str());
  return 2;
}
