// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FFMPEG_TIMING_LOGGER_H_
#define STREAMCORE_FFMPEG_TIMING_LOGGER_H_

// The muxer timing log of --ffmpeg-timing-stats-file: one process-wide file
// of JSON lines describing the way of encoded media from the encoders
// through the muxers to their connections: a metadata line, one
// "muxer_created" line per registered muxer before its first event, one line
// per event, and a summary line at process exit.
//
// Guarantees: recording an event never blocks and takes no lock (a bounded
// ring of 2^18 preallocated cells; a full ring drops the event and counts it
// in the summary); all formatting and writing happen on the writer thread,
// in batches, every 10 ms. A file that cannot be opened leaves the log off.
//
// Threading: InitializeFFmpegTimingLogger() on the main thread during early
// start-up, before other threads exist; everything else from any thread.

#include <cstdint>
#include <string>

#include "base/files/file_path.h"

namespace streamcore {

enum class FFmpegTimingEventKind : uint8_t {
  kMuxerDestroyed = 0,
  kEncodedVideoReceived = 1,
  kEncodedAudioReceived = 2,
  kWriteFrame = 3,
  kTcpOpen = 4,
  kTcpRead = 5,
  kTcpWrite = 6,
  kTcpClose = 7,
};

// The name written as "event" ("unknown" for codes outside the list).
const char* FFmpegTimingEventName(uint8_t kind);

struct FFmpegTimingEvent {
  uint8_t kind = 0;
  int64_t ticks_us = 0;      // 0: now.
  int64_t end_ticks_us = 0;  // 0: as ticks.
  uint64_t thread_id = 0;    // 0: the recording thread.
  uint64_t context_id = 0;
  int64_t source_ticks_us = 0;
  int64_t pts_us = 0;
  int64_t dts_us = 0;
  int64_t io_bytes = 0;
  int64_t end_io_bytes = 0;
  int64_t bytes = 0;
  int32_t result = 0;
  int32_t socket_fd = -1;
  int32_t port = 0;
  int32_t avio_buffer_bytes = 0;
  int32_t end_avio_buffer_bytes = 0;
  uint32_t muxer_id = 0;
  uint32_t audio_queue_depth = 0;
  uint32_t video_queue_depth = 0;
  int16_t track = -1;
  uint8_t media_type = 0;  // 9 video, 8 audio, 0 none.
  bool keyframe = false;
  bool tls = false;
};

// At most once per process (a second call stops the process). False, with
// an ERROR line, when the file cannot be opened; the log then stays off.
bool InitializeFFmpegTimingLogger(const base::FilePath& path);
bool IsFFmpegTimingLoggerEnabled();

// A fresh muxer id (1, 2, ...) queued for its "muxer_created" line; 0 when
// the log is off.
uint32_t RegisterFFmpegTimingMuxer(int port, bool tls, const std::string& output_id);
void RecordFFmpegTimingEvent(FFmpegTimingEvent event);

// Makes `id` the calling thread's current timing muxer for its lifetime
// (nothing for 0), so events raised inside FFmpeg calls carry it.
class ScopedFFmpegTimingMuxer {
 public:
  explicit ScopedFFmpegTimingMuxer(uint32_t id);
  ScopedFFmpegTimingMuxer(const ScopedFFmpegTimingMuxer&) = delete;
  ScopedFFmpegTimingMuxer& operator=(const ScopedFFmpegTimingMuxer&) = delete;
  ~ScopedFFmpegTimingMuxer();

 private:
  const bool active_;
  const uint32_t previous_;
};
uint32_t CurrentFFmpegTimingMuxer();

}  // namespace streamcore

#endif  // STREAMCORE_FFMPEG_TIMING_LOGGER_H_
