// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_LIBYUV_ROTATION_H_
#define STREAMCORE_CAPTURE_VIDEO_LIBYUV_ROTATION_H_

// libyuv's rotation for a clockwise turn in degrees: 90, 180 or 270; any
// other value is no turn.

#include <libyuv.h>

namespace streamcore {

inline libyuv::RotationMode RotationModeForDegrees(int degrees) {
  switch (degrees) {
    case 90:
      return libyuv::kRotate90;
    case 180:
      return libyuv::kRotate180;
    case 270:
      return libyuv::kRotate270;
    default:
      return libyuv::kRotate0;
  }
}

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_LIBYUV_ROTATION_H_
