// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FFMPEG_TCP_H_
#define STREAMCORE_FFMPEG_TCP_H_

// The hook into FFmpeg's TCP protocol through which RTMP connections bind a
// chosen local address and report their socket timings.
//
// The choice of backend and of timing recording is made and kept; no hook is
// installed yet.
//
// Threading: InitializeFFmpegTCP() on the main thread during early start-up;
// the queries from any thread.

namespace streamcore {

enum class FFmpegTCPBackend {
  // FFmpeg's own TCP protocol, untouched.
  kDefault,
  // The application's TCP protocol (local address binding, timings).
  kApplication,
};

void InitializeFFmpegTCP(FFmpegTCPBackend backend, bool record_timing);

FFmpegTCPBackend GetFFmpegTCPBackend();
bool IsFFmpegTCPTimingRecorded();

}  // namespace streamcore

#endif  // STREAMCORE_FFMPEG_TCP_H_
