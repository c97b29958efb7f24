// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_PARAMS_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_PARAMS_H_

// One capture request: the format wanted, the colour space (an invalid one
// means none was asked for), the kind of buffers frames should come in, how
// the device may change the frame size, and the mains frequency to filter.
// A plain value with no thread affinity.

#include <cstdint>

#include "streamcore/capture/video/video_capture_format.h"
#include "ui/gfx/color_space.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

// The kind of buffers frames are wanted in.
enum class VideoCaptureBufferType : int32_t {
  kSharedMemory = 0,
  kGpuMemoryBuffer = 2,
};

enum class ResolutionChangePolicy : int32_t {
  kFixedResolution = 0,
  kFixedAspectRatio = 1,
  kAnyWithinLimit = 2,
};

// 0 lets the device choose (from the time zone, see the device interface).
enum class PowerLineFrequency : int32_t {
  kDefault = 0,
  k50Hz = 50,
  k60Hz = 60,
};

struct VideoCaptureParams {
  struct SuggestedConstraints {
    gfx::Size min_frame_size;
    gfx::Size max_frame_size;
    bool fixed_aspect_ratio = false;
  };

  VideoCaptureParams() = default;

  // The range of frame sizes a device may deliver for this request: at most
  // the requested size made even, at least what the policy allows (down to a
  // 180-line frame of the same shape when only the aspect ratio is fixed).
  SuggestedConstraints SuggestConstraints() const;

  VideoCaptureFormat requested_format;
  gfx::ColorSpace color_space;
  float sdr_white_level = 203.0f;
  VideoCaptureBufferType buffer_type = VideoCaptureBufferType::kSharedMemory;
  ResolutionChangePolicy resolution_change_policy = ResolutionChangePolicy::kFixedResolution;
  PowerLineFrequency power_line_frequency = PowerLineFrequency::kDefault;
  // Carried unchanged for the requester; capture reads neither.
  bool enable_face_detection = false;
  bool is_high_dpi_enabled = true;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_PARAMS_H_
