// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FFMPEG_MUXER_OPTIONS_H_
#define STREAMCORE_FFMPEG_MUXER_OPTIONS_H_

// The containers the muxers write and the options of an FFmpeg muxer.
//
// Threading: plain values; any thread.

#include <string_view>

namespace streamcore {

// The numbers differ from the output model's enumeration (FLV 0 ...): 0
// means no container.
enum class VideoFormat : int {
  kNone = 0,
  kFLV = 1,
  kMatroska = 2,
  kMOV = 3,
  kMP4 = 4,
};

// "flv", "matroska", "mov", "mp4" compared ASCII case-insensitively; kNone
// for anything else, the empty text included.
VideoFormat StringToVideoFormat(std::string_view text);

struct FFmpegMuxerOptions {
  // Asks for coalesced RTMP writes (an option libavformat builds without
  // it ignore).
  bool force_rtmp_write_coalescing = false;
};

}  // namespace streamcore

#endif  // STREAMCORE_FFMPEG_MUXER_OPTIONS_H_
