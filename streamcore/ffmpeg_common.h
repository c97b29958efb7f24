// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FFMPEG_COMMON_H_
#define STREAMCORE_FFMPEG_COMMON_H_

// Small helpers shared by every user of FFmpeg in the media layer: error
// texts and time-stamp conversion.
//
// Least form: the error text and the conversions to and from an FFmpeg time
// base. The log bridge with its redaction and the codec-parameter filling
// come with the muxers.
//
// Threading: pure functions; any thread.

#include <cstdint>
#include <string>

#include "base/time/time.h"

extern "C" {
#include <libavutil/rational.h>
}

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

}  // namespace streamcore

#endif  // STREAMCORE_FFMPEG_COMMON_H_
