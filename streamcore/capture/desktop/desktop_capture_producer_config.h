// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_PRODUCER_CONFIG_H_
#define STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_PRODUCER_CONFIG_H_

// What a desktop capture producer was configured with, from the request's
// capture params and options. Two requests share a producer only when
// their configs are equal; power-line frequency, face detection and high
// DPI take no part. Floats compare with ==, so a NaN never matches: the
// service refuses such values before they reach a config.
//
// A plain value; any thread.

#include "media/base/video_types.h"
#include "streamcore/capture/desktop/desktop_capture_options.h"
#include "streamcore/capture/video/video_capture_params.h"
#include "ui/gfx/color_space.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

struct DesktopCaptureProducerConfig {
  static DesktopCaptureProducerConfig From(const DesktopCaptureOptions& options,
                                           const VideoCaptureParams& params);

  friend bool operator==(const DesktopCaptureProducerConfig&,
                         const DesktopCaptureProducerConfig&) = default;

  gfx::Size frame_size;
  float frame_rate = 0.0f;
  media::VideoPixelFormat pixel_format = media::PIXEL_FORMAT_UNKNOWN;
  gfx::ColorSpace params_color_space;
  float params_sdr_white_level = 0.0f;
  VideoCaptureBufferType buffer_type = VideoCaptureBufferType::kSharedMemory;
  ResolutionChangePolicy resolution_change_policy = ResolutionChangePolicy::kFixedResolution;
  gfx::ColorSpace options_color_space;
  float options_sdr_white_level = 0.0f;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_PRODUCER_CONFIG_H_
