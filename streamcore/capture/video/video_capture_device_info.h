// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_INFO_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_INFO_H_

// One camera and the formats it offers, in the order its factory listed
// them. A plain value, any thread.

#include <vector>

#include "streamcore/capture/video/video_capture_device_descriptor.h"
#include "streamcore/capture/video/video_capture_format.h"

namespace streamcore {

struct VideoCaptureDeviceInfo {
  VideoCaptureDeviceInfo() = default;
  explicit VideoCaptureDeviceInfo(VideoCaptureDeviceDescriptor descriptor)
      : descriptor(std::move(descriptor)) {}

  // The same camera (see the descriptor) offering the same formats in the
  // same order.
  friend bool operator==(const VideoCaptureDeviceInfo&, const VideoCaptureDeviceInfo&) = default;

  VideoCaptureDeviceDescriptor descriptor;
  std::vector<VideoCaptureFormat> supported_formats;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_INFO_H_
