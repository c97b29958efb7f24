// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_FORMAT_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_FORMAT_H_

// One format a capture device can deliver: a frame size, a frame rate and a
// pixel format. A plain value with no thread affinity; devices list them,
// capture requests carry them and the camera models store and compare them.
// Nothing here rejects a bad format: callers ask IsValid().

#include <array>
#include <string>

#include "media/base/video_types.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

// The pixel formats a capture device may deliver, most preferred first: the
// device client turns each of them into a frame the pipeline carries.
inline constexpr std::array<media::VideoPixelFormat, 9> kSupportedCapturePixelFormats = {
    media::PIXEL_FORMAT_NV12,  media::PIXEL_FORMAT_I420, media::PIXEL_FORMAT_YV12,
    media::PIXEL_FORMAT_NV21,  media::PIXEL_FORMAT_UYVY, media::PIXEL_FORMAT_YUY2,
    media::PIXEL_FORMAT_RGB24, media::PIXEL_FORMAT_ARGB, media::PIXEL_FORMAT_MJPEG,
};

struct VideoCaptureFormat {
  VideoCaptureFormat() = default;
  VideoCaptureFormat(const gfx::Size& frame_size,
                     float frame_rate,
                     media::VideoPixelFormat pixel_format);

  // Sides of at most 32767, an area of at most 2^28 pixels, a frame rate in
  // [0, 1000] (NaN is not) and a pixel format the pipeline can number.
  bool IsValid() const;

  // "(1920x1080)@30.000fps, pixel format: PIXEL_FORMAT_NV12".
  static std::string ToString(const VideoCaptureFormat& format);

  // True when `first` comes strictly before `second` in
  // kSupportedCapturePixelFormats; unlisted formats rank after all listed
  // ones and tie with each other.
  static bool ComparePixelFormatPreference(media::VideoPixelFormat first,
                                           media::VideoPixelFormat second);

  friend bool operator==(const VideoCaptureFormat&, const VideoCaptureFormat&) = default;

  gfx::Size frame_size;
  float frame_rate = 0.0f;
  media::VideoPixelFormat pixel_format = media::PIXEL_FORMAT_UNKNOWN;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_FORMAT_H_
