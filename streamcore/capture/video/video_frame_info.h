// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_FRAME_INFO_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_FRAME_INFO_H_

// What the frame receiver needs to know about a frame ready in a pool
// buffer. Built by the device client; a plain value.

#include <optional>

#include "base/time/time.h"
#include "media/base/video_types.h"
#include "ui/gfx/color_space.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

// The parts of a frame's metadata capture fills in.
struct CaptureFrameMetadata {
  std::optional<double> frame_rate;
  std::optional<base::TimeTicks> reference_time;
};

struct VideoFrameInfo {
  base::TimeDelta timestamp;
  CaptureFrameMetadata metadata;
  media::VideoPixelFormat pixel_format = media::PIXEL_FORMAT_UNKNOWN;
  gfx::Size coded_size;
  gfx::Rect visible_rect;
  bool is_premapped = false;
  gfx::ColorSpace color_space;
  float sdr_white_level = 203.0f;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_FRAME_INFO_H_
