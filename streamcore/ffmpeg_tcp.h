// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FFMPEG_TCP_H_
#define STREAMCORE_FFMPEG_TCP_H_

// The choice of FFmpeg's TCP protocol for RTMP connections. libavformat's
// protocol table is not public, so its TCP protocol itself stays in place:
// with the application's backend and timing, the muxers record the
// connection's open and close around their own calls into libavformat (the
// "tcp_open" and "tcp_close" events of the timing log, with the socket they
// found). Binding a chosen local address (--tcp-local-addr) is not
// supported: a warning says so and connections use the system's choice.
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
