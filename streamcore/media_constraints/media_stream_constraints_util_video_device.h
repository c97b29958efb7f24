// Copyright Orvo Studio authors.
#ifndef STREAMCORE_MEDIA_CONSTRAINTS_MEDIA_STREAM_CONSTRAINTS_UTIL_VIDEO_DEVICE_H_
#define STREAMCORE_MEDIA_CONSTRAINTS_MEDIA_STREAM_CONSTRAINTS_UTIL_VIDEO_DEVICE_H_

// Chooses a camera and one of its native formats for a set of constraints.
//
// The basic set's hard bounds (device id, exact/min/max of width, height and
// frame rate) must hold for the native format; among the formats that meet
// them, the smallest fitness distance to the ideal values wins (the sum of
// |native - ideal| / max(|native|, |ideal|) over width, height and frame
// rate, with the defaults standing in for a missing ideal), ties going to
// the earlier device and format. A native rate above the ideal costs
// nothing, since a capture can drop frames down to it. Advanced sets and
// rescaled delivery are not considered: the result is always a native
// format as the device offers it.
//
// Threading: pure functions; any thread.

#include <string>
#include <vector>

#include "streamcore/capture/video/video_capture_format.h"
#include "streamcore/media_constraints/media_constraints.h"

namespace blink {

struct VideoInputDeviceCapabilities {
  VideoInputDeviceCapabilities() = default;
  VideoInputDeviceCapabilities(std::string device_id,
                               std::string group_id,
                               std::vector<streamcore::VideoCaptureFormat> formats)
      : device_id(std::move(device_id)),
        group_id(std::move(group_id)),
        formats(std::move(formats)) {}

  std::string device_id;
  std::string group_id;
  std::vector<streamcore::VideoCaptureFormat> formats;
};

struct VideoDeviceCaptureCapabilities {
  std::vector<VideoInputDeviceCapabilities> device_capabilities;
};

// The outcome of a selection: the device and its format, or the name of the
// constraint that no candidate met (then Format() is an empty format).
class VideoCaptureSettings {
 public:
  VideoCaptureSettings() = default;
  explicit VideoCaptureSettings(std::string failed_constraint_name)
      : failed_constraint_name_(std::move(failed_constraint_name)) {}
  VideoCaptureSettings(std::string device_id, streamcore::VideoCaptureFormat format)
      : device_id_(std::move(device_id)), format_(format) {}

  bool HasValue() const { return failed_constraint_name_.empty(); }
  const std::string& failed_constraint_name() const { return failed_constraint_name_; }
  const std::string& device_id() const { return device_id_; }
  const streamcore::VideoCaptureFormat& Format() const { return format_; }

 private:
  std::string failed_constraint_name_;
  std::string device_id_;
  streamcore::VideoCaptureFormat format_;
};

VideoCaptureSettings SelectSettingsVideoDeviceCapture(
    const VideoDeviceCaptureCapabilities& capabilities,
    const MediaConstraints& constraints,
    int default_width,
    int default_height,
    double default_frame_rate);

}  // namespace blink

#endif  // STREAMCORE_MEDIA_CONSTRAINTS_MEDIA_STREAM_CONSTRAINTS_UTIL_VIDEO_DEVICE_H_
