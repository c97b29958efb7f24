// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FFMPEG_STATS_H_
#define STREAMCORE_FFMPEG_STATS_H_

// The statistics of a muxer or clip manager and the sources that read them
// from an FFmpeg destination once its header is written: RTMPStats for
// RTMP and RTMPS connections, FileStats for files.
//
// libavformat keeps its protocol contexts private, so the RTMP source keeps
// its own account of the connection: the socket is the TCP socket to the
// destination's address that appeared while the muxer opened it (see
// FindConnectedSocket()); the unsent bytes are read with SIOCOUTQ; uptime
// is the decode time of the last packet written; the connection counts as
// live and publishing while the muxer streams.
//
// Threading: a source lives on its muxer's sequence; the record is a value.
// Ownership: a source borrows the format context and the estimators, which
// its muxer owns and keeps alive longer.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/time/time.h"

struct AVFormatContext;

namespace streamcore {

class BitrateEstimator;

enum class StreamState : int {
  kUnknown = 0,
  kUninitialized = 1,
  kInitializing = 2,
  kOpened = 3,
  kConnecting = 4,
  kStreaming = 5,
  kStopped = 6,
  kError = 7,
};

// The names muxer logs use ("unknown" for kOpened and any other value).
const char* StreamStateToString(StreamState state);

struct StreamStats {
  enum class ErrorType : int {
    kInvalidProtocol = 0,
    kFinalFlushFailed = 1,
    kStoredIOError = 2,
    kConnectionClosed = 3,
    kWriteFailed = 4,
    kOpenFailed = 5,
    kWriteHeaderFailed = 6,
  };

  // Every number zero, texts empty, state kUnknown, no error, stamped now.
  void Reset();

  double uptime = 0;
  double buffer_usage = 0;
  base::TimeTicks last_update;
  int64_t bytes_sent = 0;
  int64_t bytes_buffered = 0;
  int64_t buffer_size = 0;
  int64_t audio_bitrate = 0;
  int64_t video_bitrate = 0;
  bool is_live = false;
  std::string protocol;
  std::string container;
  StreamState state = StreamState::kUnknown;
  std::optional<ErrorType> error_type;

  friend bool operator==(const StreamStats&, const StreamStats&) = default;
};

class StreamStatsSource {
 public:
  virtual ~StreamStatsSource() = default;
  virtual double Uptime() const = 0;
  virtual double BufferUsage() const = 0;
  virtual int64_t BytesSent() const = 0;
  virtual int64_t AudioBitrate() const = 0;
  virtual int64_t VideoBitrate() const = 0;
  virtual int64_t BytesBuffered() const = 0;
  virtual int64_t BufferSize() const = 0;
  virtual bool IsLive() const = 0;
  virtual StreamState State() const = 0;
  virtual std::string Protocol() const = 0;
  virtual std::string Container() const = 0;
  // Every field but `last_update` and `error_type`.
  virtual void FetchAllStats(StreamStats* stats) const = 0;
};

// What the muxer knows of its RTMP connection that libavformat keeps
// private; it updates the record as it writes.
struct RTMPConnectionInfo {
  int socket_fd = -1;               // -1: no socket known.
  base::TimeDelta last_packet_dts;  // Of the last packet written.
  bool publishing = false;
};

// RTMPStats for an "rtmp..." protocol (reading `connection`, which must
// outlive the source), FileStats for "file", nothing otherwise or without
// an open I/O context.
std::unique_ptr<StreamStatsSource> CreateFFmpegStreamStats(
    AVFormatContext* format_context,
    const std::string& url,
    const BitrateEstimator* audio_estimator,
    const BitrateEstimator* video_estimator,
    const RTMPConnectionInfo* connection);

// The TCP sockets of this process connected to `port` on a peer.
std::set<int> ConnectedTCPSockets(uint16_t port);
// The one socket in `after` but not in `before`; -1 when there is not
// exactly one (another connection opened meanwhile: no reading then).
int FindConnectedSocket(const std::set<int>& before, const std::set<int>& after);

// Unsent bytes in the socket's send queue (SIOCOUTQ); 0 when unknown.
int64_t UnsentSocketBytes(int socket_fd);

}  // namespace streamcore

#endif  // STREAMCORE_FFMPEG_STATS_H_
