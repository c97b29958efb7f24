// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_params.h"

namespace streamcore {

namespace {

// Chroma planes are subsampled by two: an odd side cannot be carried.
int MakeEven(int side) {
  if (side % 2 == 0)
    return side;
  return side >= 2 ? side - 1 : 0;
}

// The smallest frame a fixed-aspect-ratio request goes down to has 180 lines.
constexpr int kMinLines = 180;

}  // namespace

VideoCaptureParams::SuggestedConstraints VideoCaptureParams::SuggestConstraints() const {
  SuggestedConstraints result;
  result.max_frame_size = gfx::Size(MakeEven(requested_format.frame_size.width()),
                                    MakeEven(requested_format.frame_size.height()));
  const gfx::Size& max = result.max_frame_size;
  switch (resolution_change_policy) {
    case ResolutionChangePolicy::kFixedResolution:
      result.min_frame_size = max;
      break;
    case ResolutionChangePolicy::kFixedAspectRatio: {
      result.min_frame_size = max;
      if (max.height() > kMinLines) {
        // Half the width at 180 lines, rounded, doubled back: an even width.
        const int half = static_cast<int>(
            max.width() * static_cast<double>(kMinLines) / max.height() * 0.5 + 0.5);
        const int width = half > 0 ? 2 * half : 0;
        if (half > 0 && width <= max.width())
          result.min_frame_size = gfx::Size(width, kMinLines);
      }
      break;
    }
    case ResolutionChangePolicy::kAnyWithinLimit:
      result.min_frame_size = max.IsEmpty() ? gfx::Size() : gfx::Size(2, 2);
      break;
    default:
      result.min_frame_size = gfx::Size();
      break;
  }
  result.fixed_aspect_ratio = resolution_change_policy == ResolutionChangePolicy::kFixedAspectRatio;
  return result;
}

}  // namespace streamcore
