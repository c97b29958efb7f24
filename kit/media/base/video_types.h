// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_VIDEO_TYPES_H_
#define MEDIA_BASE_VIDEO_TYPES_H_

// Pixel formats of video frames. The numbers appear in encoder error data
// ("format"): never renumber. Byte orders are those of a little-endian
// machine: ARGB is B, G, R, A in memory (libyuv's "ARGB"), ABGR is R, G, B, A.

#include <string>

namespace media {

enum VideoPixelFormat {
  PIXEL_FORMAT_UNKNOWN = 0,
  PIXEL_FORMAT_I420 = 1,
  PIXEL_FORMAT_YV12 = 2,
  PIXEL_FORMAT_I422 = 3,
  PIXEL_FORMAT_I420A = 4,
  PIXEL_FORMAT_I444 = 5,
  PIXEL_FORMAT_NV12 = 6,
  PIXEL_FORMAT_NV21 = 7,
  PIXEL_FORMAT_UYVY = 8,
  PIXEL_FORMAT_YUY2 = 9,
  PIXEL_FORMAT_ARGB = 10,
  PIXEL_FORMAT_XRGB = 11,
  PIXEL_FORMAT_RGB24 = 12,
  PIXEL_FORMAT_MJPEG = 14,
  // 16-bit depth samples, one plane (depth cameras).
  PIXEL_FORMAT_Y16 = 26,
  PIXEL_FORMAT_ABGR = 27,
  PIXEL_FORMAT_XBGR = 28,
};

// One past the highest pixel format number the media pipeline may ever
// carry; capture formats at or above it are invalid.
inline constexpr int kVideoPixelFormatLimit = 40;

std::string VideoPixelFormatToString(VideoPixelFormat format);

}  // namespace media

#endif  // MEDIA_BASE_VIDEO_TYPES_H_
