// Copyright Orvo Studio authors.
#include "streamcore/media_constraints/media_stream_constraints_util_video_device.h"

#include <cmath>
#include <limits>

#include "base/check.h"

namespace blink {

namespace {

double Distance(double native, double ideal) {
  const double scale = std::max(std::abs(native), std::abs(ideal));
  return scale > 0 ? std::abs(native - ideal) / scale : 0.0;
}

}  // namespace

VideoCaptureSettings SelectSettingsVideoDeviceCapture(
    const VideoDeviceCaptureCapabilities& capabilities,
    const MediaConstraints& constraints,
    int default_width,
    int default_height,
    double default_frame_rate) {
  CHECK(!constraints.IsNull());
  const MediaTrackConstraintSetPlatform& basic = constraints.Basic();
  const double ideal_width = basic.width.ideal ? *basic.width.ideal : default_width;
  const double ideal_height = basic.height.ideal ? *basic.height.ideal : default_height;
  const double ideal_rate = basic.frameRate.ideal ? *basic.frameRate.ideal : default_frame_rate;

  const char* failed = "deviceId";
  double best_distance = std::numeric_limits<double>::infinity();
  VideoCaptureSettings best;
  bool found = false;
  for (const VideoInputDeviceCapabilities& device : capabilities.device_capabilities) {
    if (!basic.deviceId.Matches(device.device_id))
      continue;
    failed = "width";
    for (const streamcore::VideoCaptureFormat& format : device.formats) {
      if (!basic.width.Matches(format.frame_size.width())) {
        failed = "width";
        continue;
      }
      if (!basic.height.Matches(format.frame_size.height())) {
        failed = "height";
        continue;
      }
      const double rate = format.frame_rate;
      if (!basic.frameRate.Matches(rate)) {
        failed = "frameRate";
        continue;
      }
      const double distance = Distance(format.frame_size.width(), ideal_width) +
                              Distance(format.frame_size.height(), ideal_height) +
                              (rate >= ideal_rate ? 0.0 : Distance(rate, ideal_rate));
      if (!found || distance < best_distance) {
        found = true;
        best_distance = distance;
        best = VideoCaptureSettings(device.device_id, format);
      }
    }
  }
  return found ? best : VideoCaptureSettings(failed);
}

}  // namespace blink
