// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace streamcore {

namespace {

// The largest side a capture frame may have, and the most pixels: beyond
// them plane sizes no longer fit the 32-bit strides the pool computes.
constexpr int kMaxDimension = 32767;
constexpr int64_t kMaxCanvas = int64_t{1} << 28;
constexpr float kMaxFramesPerSecond = 1000.0f;

size_t PreferenceRank(media::VideoPixelFormat format) {
  auto it =
      std::find(kSupportedCapturePixelFormats.begin(), kSupportedCapturePixelFormats.end(), format);
  return static_cast<size_t>(it - kSupportedCapturePixelFormats.begin());
}

}  // namespace

VideoCaptureFormat::VideoCaptureFormat(const gfx::Size& frame_size,
                                       float frame_rate,
                                       media::VideoPixelFormat pixel_format)
    : frame_size(frame_size), frame_rate(frame_rate), pixel_format(pixel_format) {}

bool VideoCaptureFormat::IsValid() const {
  // `!(x >= 0)` rather than `x < 0` so that NaN is refused.
  return frame_size.width() <= kMaxDimension && frame_size.height() <= kMaxDimension &&
         frame_size.Area64() >= 0 && frame_size.Area64() <= kMaxCanvas && frame_rate >= 0.0f &&
         frame_rate <= kMaxFramesPerSecond && static_cast<int>(pixel_format) >= 0 &&
         static_cast<int>(pixel_format) < media::kVideoPixelFormatLimit;
}

// static
std::string VideoCaptureFormat::ToString(const VideoCaptureFormat& format) {
  char rate[64];
  std::snprintf(rate, sizeof(rate), "%.3f", static_cast<double>(format.frame_rate));
  return "(" + format.frame_size.ToString() + ")@" + rate +
         "fps, pixel format: " + media::VideoPixelFormatToString(format.pixel_format);
}

// static
bool VideoCaptureFormat::ComparePixelFormatPreference(media::VideoPixelFormat first,
                                                      media::VideoPixelFormat second) {
  return PreferenceRank(first) < PreferenceRank(second);
}

}  // namespace streamcore
