// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_STREAM_CONFIGURATION_H_
#define CAMERA_EXTENSION_STREAM_CONFIGURATION_H_

// The frame configuration of the camera stream: size, pixel format and
// frame rate as numerator/denominator; the frame duration is
// `frameRateDenominator / frameRateNumerator` seconds (2000/60000 at 30
// frames per second as the producer states it). Compared field by field.

#include <cstdint>

#include "camera_extension/cmio/time.h"

namespace orvo_vcam {

struct StreamConfiguration {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t pixelFormat = 0;
  uint32_t frameRateNumerator = 0;
  uint32_t frameRateDenominator = 0;

  constexpr cmio::Time frameDuration() const {
    return cmio::Time::Make(frameRateDenominator, static_cast<int32_t>(frameRateNumerator));
  }
  friend constexpr bool operator==(const StreamConfiguration&,
                                   const StreamConfiguration&) = default;
};

}  // namespace orvo_vcam

#endif  // CAMERA_EXTENSION_STREAM_CONFIGURATION_H_
