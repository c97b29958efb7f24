// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FFMPEG_COMMON_H_
#define STREAMCORE_FFMPEG_COMMON_H_

// Small helpers shared by every user of FFmpeg in the media layer: error
// texts, time-stamp conversion, the codec parameters of muxer streams, and
// the bridge that sends FFmpeg's log into the application log with secrets
// (stream keys) masked.
//
// Guarantees of the log bridge: a registered text never reaches the
// application log from FFmpeg, neither as written nor percent-escaped (in
// either hex case), also when one line arrives in several pieces; a piece
// longer than the line buffer is cut and ends the line, the buffer is never
// overrun.
//
// Threading: the pure functions on any thread; the log callback on whatever
// thread FFmpeg logs from, serialised by the log context's lock, which is
// also held while the line is written to the application log.

#include <cstdarg>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/synchronization/lock.h"
#include "base/time/time.h"
#include "base/unguessable_token.h"
#include "media/base/bitrate.h"
#include "media/base/video_codecs.h"
#include "ui/gfx/geometry/size.h"

extern "C" {
#include <libavutil/rational.h>
}

struct AVCodecParameters;

namespace streamcore {

// FFmpeg's message for an error code (for an unknown code FFmpeg's generic
// "Error number N occurred" text). `av_err2str` does not compile in C++.
std::string AVErrorToString(int error);

// `timestamp` counted in `time_base`, as microseconds rounded to the nearest
// value, halves away from zero. A result that does not fit in 64 bits, or a
// time base with a zero or negative denominator, comes back as INT64_MIN
// microseconds (TimeDelta::Min()), as av_rescale_q answers: callers that take
// times from files check for it.
base::TimeDelta ConvertFromTimeBase(AVRational time_base, int64_t timestamp);

// `delta` counted in `time_base`, rounded to the nearest value, halves away
// from zero (250 ms in 1/2 is 1, -250 ms is -1).
int64_t ConvertToTimeBase(AVRational time_base, base::TimeDelta delta);

// The FFmpeg log level for the application log's verbosity (--v): 1 and 2
// info (32), 3 debug (48), 4 trace (56), anything else warning (24).
int FFmpegLogLevel();

// The callback for av_log_set_callback().
void FFmpegLogCallback(void* context, int level, const char* format, va_list arguments);

// Sets FFmpeg's log level and installs FFmpegLogCallback (process-wide;
// setting them again is harmless).
void InstallFFmpegLogBridge();

class FFmpegLogContext {
 public:
  static constexpr size_t kLineBufferSize = 4096;

  FFmpegLogContext();
  FFmpegLogContext(const FFmpegLogContext&) = delete;
  FFmpegLogContext& operator=(const FFmpegLogContext&) = delete;

  // Masks `text` (non-empty) and its percent-escaped forms in every later
  // FFmpeg log line until the token is unregistered.
  base::UnguessableToken RegisterRedactedSubString(std::string_view text);
  // An unknown token is ignored.
  void UnregisterRedactedSubString(const base::UnguessableToken& token);

  // One piece of a line, as FFmpeg's callback receives it.
  void Log(void* context, int level, const char* format, va_list arguments);

 private:
  // Overwrites every registered text in the buffered line with "*". Lock held.
  void MaskLocked(size_t line_length);

  base::Lock lock_;
  char line_[kLineBufferSize] = {};     // Guarded by `lock_`.
  size_t line_length_ = 0;              // Guarded by `lock_`.
  int print_prefix_ = 1;                // Guarded by `lock_`.
  // Each entry: the text and its escaped forms. Guarded by `lock_`.
  std::map<base::UnguessableToken, std::vector<std::string>> redacted_;
};

// The process-wide context, made on first use and never destroyed.
FFmpegLogContext& GetFFmpegLogContext();

// "h264", "hevc", "av1", else "unknown".
const char* GetCodecName(media::VideoCodec codec);

// AAC LC, 48 kHz stereo planar float, 1024-sample frames; `extradata` is
// copied (the AudioSpecificConfig).
void FillAVCodecParametersForAAC(AVCodecParameters* parameters,
                                 int64_t bitrate,
                                 const std::vector<uint8_t>& extradata);
// H.264, HEVC or AV1 (any other codec stops the process); planar YUV 4:2:0;
// `extradata` is copied. Colour properties stay unspecified.
void FillAVCodecParametersForVideoCodec(AVCodecParameters* parameters,
                                        media::VideoCodec codec,
                                        const gfx::Size& size,
                                        const media::Bitrate& bitrate,
                                        const std::vector<uint8_t>& extradata);

}  // namespace streamcore

#endif  // STREAMCORE_FFMPEG_COMMON_H_
