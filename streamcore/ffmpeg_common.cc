// Copyright Orvo Studio authors.
#include "streamcore/ffmpeg_common.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
}

namespace streamcore {

std::string AVErrorToString(int error) {
  // av_strerror fills the buffer with a generic text even when it does not
  // know the code, so its result needs no check.
  char buffer[64] = {};
  av_strerror(error, buffer, sizeof(buffer));
  return std::string(buffer);
}

base::TimeDelta ConvertFromTimeBase(AVRational time_base, int64_t timestamp) {
  return base::Microseconds(av_rescale_q(timestamp, time_base, AVRational{1, 1'000'000}));
}

int64_t ConvertToTimeBase(AVRational time_base, base::TimeDelta delta) {
  return av_rescale_q(delta.InMicroseconds(), AVRational{1, 1'000'000}, time_base);
}

}  // namespace streamcore
