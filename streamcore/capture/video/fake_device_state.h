// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_FAKE_DEVICE_STATE_H_
#define STREAMCORE_CAPTURE_VIDEO_FAKE_DEVICE_STATE_H_

// What a fake camera's painters and photo controls share: the simulated
// controls and the format being delivered. Owned by the device, read by its
// painters through plain pointers; all on the device's thread.

#include "streamcore/capture/video/photo_types.h"
#include "streamcore/capture/video/video_capture_format.h"

namespace streamcore {

struct FakeDeviceState {
  double pan = 100;
  double tilt = 100;
  double zoom = 100;
  double exposure_time = 50;
  mojom::MeteringMode exposure_mode = mojom::MeteringMode::kManual;
  double focus_distance = 50;
  mojom::MeteringMode focus_mode = mojom::MeteringMode::kManual;
  // The size chosen at the latest start; rate and pixel format those of
  // the device's first format.
  VideoCaptureFormat format;
  bool background_blur = false;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_FAKE_DEVICE_STATE_H_
