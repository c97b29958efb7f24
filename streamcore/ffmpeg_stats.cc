// Copyright Orvo Studio authors.
#include "streamcore/ffmpeg_stats.h"

#include <dirent.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "base/strings/string_util.h"
#include "streamcore/bitrate_estimator.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace streamcore {

const char* StreamStateToString(StreamState state) {
  switch (state) {
    case StreamState::kUninitialized:
      return "uninitialized";
    case StreamState::kInitializing:
      return "initializing";
    case StreamState::kConnecting:
      return "connecting";
    case StreamState::kStreaming:
      return "streaming";
    case StreamState::kStopped:
      return "stopped";
    case StreamState::kError:
      return "error";
    default:
      return "unknown";
  }
}

void StreamStats::Reset() {
  *this = StreamStats();
  last_update = base::TimeTicks::Now();
}

namespace {

// The part every FFmpeg destination shares: the I/O buffer, the bitrate
// estimates and the container.
class FFmpegBase : public StreamStatsSource {
 public:
  FFmpegBase(AVFormatContext* format_context,
             const BitrateEstimator* audio_estimator,
             const BitrateEstimator* video_estimator)
      : format_context_(format_context),
        audio_estimator_(audio_estimator),
        video_estimator_(video_estimator) {}

  double BufferUsage() const override {
    const AVIOContext* io = format_context_->pb;
    if (!io || io->buffer_size <= 0)
      return 0;
    return static_cast<double>(io->buf_end - io->buf_ptr) / io->buffer_size;
  }
  int64_t AudioBitrate() const override { return audio_estimator_->bitrate().value_or(0); }
  int64_t VideoBitrate() const override { return video_estimator_->bitrate().value_or(0); }
  int64_t BytesBuffered() const override { return 0; }
  int64_t BufferSize() const override { return 0; }
  std::string Container() const override {
    return format_context_->oformat && format_context_->oformat->name
               ? format_context_->oformat->name
               : std::string();
  }
  void FetchAllStats(StreamStats* stats) const override {
    stats->uptime = Uptime();
    stats->buffer_usage = BufferUsage();
    stats->bytes_sent = BytesSent();
    stats->bytes_buffered = BytesBuffered();
    stats->buffer_size = BufferSize();
    stats->audio_bitrate = AudioBitrate();
    stats->video_bitrate = VideoBitrate();
    stats->is_live = IsLive();
    stats->protocol = Protocol();
    stats->container = Container();
    stats->state = State();
  }

 protected:
  AVFormatContext* const format_context_;

 private:
  const BitrateEstimator* const audio_estimator_;
  const BitrateEstimator* const video_estimator_;
};

class RTMPStats : public FFmpegBase {
 public:
  RTMPStats(AVFormatContext* format_context,
            const BitrateEstimator* audio_estimator,
            const BitrateEstimator* video_estimator,
            const RTMPConnectionInfo* connection)
      : FFmpegBase(format_context, audio_estimator, video_estimator), connection_(connection) {}

  double Uptime() const override { return connection_->last_packet_dts.InSecondsF(); }
  int64_t BytesSent() const override {
    return format_context_->pb ? format_context_->pb->bytes_written : 0;
  }
  // The average backlog of the socket over the last 8 readings: the one
  // measure of congestion the record carries.
  int64_t BytesBuffered() const override {
    if (connection_->socket_fd < 0)
      return 0;
    const int64_t reading = UnsentSocketBytes(connection_->socket_fd);
    ++readings_;
    const size_t index = readings_ % readings_ring_.size();
    sum_ += reading - readings_ring_[index];
    readings_ring_[index] = reading;
    return sum_ / static_cast<int64_t>(readings_ring_.size());
  }
  bool IsLive() const override { return connection_->publishing; }
  StreamState State() const override {
    return connection_->publishing ? StreamState::kStreaming : StreamState::kConnecting;
  }
  std::string Protocol() const override { return "rtmp"; }

 private:
  const RTMPConnectionInfo* const connection_;
  mutable std::array<int64_t, 8> readings_ring_{};
  mutable int64_t sum_ = 0;
  mutable uint64_t readings_ = 0;
};

class FileStats : public FFmpegBase {
 public:
  FileStats(AVFormatContext* format_context,
            std::string path,
            const BitrateEstimator* audio_estimator,
            const BitrateEstimator* video_estimator)
      : FFmpegBase(format_context, audio_estimator, video_estimator),
        path_(std::move(path)),
        created_(base::TimeTicks::Now()) {}

  double Uptime() const override { return (base::TimeTicks::Now() - created_).InSecondsF(); }
  int64_t BytesSent() const override {
    struct stat info;
    return stat(path_.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
  }
  bool IsLive() const override { return false; }
  StreamState State() const override {
    return format_context_->pb ? StreamState::kStreaming : StreamState::kUninitialized;
  }
  std::string Protocol() const override { return "file"; }

 private:
  const std::string path_;
  const base::TimeTicks created_;
};

}  // namespace

std::unique_ptr<StreamStatsSource> CreateFFmpegStreamStats(
    AVFormatContext* format_context,
    const std::string& url,
    const BitrateEstimator* audio_estimator,
    const BitrateEstimator* video_estimator,
    const RTMPConnectionInfo* connection) {
  if (!format_context || !format_context->priv_data || !format_context->oformat ||
      !format_context->oformat->name || !format_context->pb) {
    return nullptr;
  }
  const char* protocol = avio_find_protocol_name(url.c_str());
  if (!protocol || strlen(protocol) < 4)
    return nullptr;
  if (base::StartsWith(protocol, "rtmp") && connection) {
    return std::make_unique<RTMPStats>(format_context, audio_estimator, video_estimator,
                                       connection);
  }
  if (base::StartsWith(protocol, "file")) {
    std::string path = url;
    if (base::StartsWith(path, "file:"))
      path = path.substr(5);
    return std::make_unique<FileStats>(format_context, std::move(path), audio_estimator,
                                       video_estimator);
  }
  return nullptr;
}

std::set<int> ConnectedTCPSockets(uint16_t port) {
  std::set<int> sockets;
  DIR* directory = opendir("/proc/self/fd");
  if (!directory)
    return sockets;
  while (const dirent* entry = readdir(directory)) {
    char* end = nullptr;
    const long fd = strtol(entry->d_name, &end, 10);
    if (!end || *end != '\0' || fd < 0 || fd == dirfd(directory))
      continue;
    int type = 0;
    socklen_t type_length = sizeof(type);
    if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_TYPE, &type, &type_length) != 0 ||
        type != SOCK_STREAM) {
      continue;
    }
    sockaddr_storage peer{};
    socklen_t peer_length = sizeof(peer);
    if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peer_length) != 0)
      continue;
    uint16_t peer_port = 0;
    if (peer.ss_family == AF_INET)
      peer_port = ntohs(reinterpret_cast<const sockaddr_in*>(&peer)->sin_port);
    else if (peer.ss_family == AF_INET6)
      peer_port = ntohs(reinterpret_cast<const sockaddr_in6*>(&peer)->sin6_port);
    if (peer_port == port)
      sockets.insert(static_cast<int>(fd));
  }
  closedir(directory);
  return sockets;
}

int FindConnectedSocket(const std::set<int>& before, const std::set<int>& after) {
  int found = -1;
  for (int fd : after) {
    if (before.count(fd))
      continue;
    if (found >= 0)
      return -1;
    found = fd;
  }
  return found;
}

int64_t UnsentSocketBytes(int socket_fd) {
  int unsent = 0;
  if (socket_fd < 0 || ioctl(socket_fd, SIOCOUTQ, &unsent) != 0)
    return 0;
  return unsent;
}

}  // namespace streamcore
