// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_DESCRIPTOR_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_DESCRIPTOR_H_

// Names one camera. Two descriptors are the same camera when their device id
// and capture API match; names, model, facing and controls may change
// between enumerations of the same camera. A plain value, any thread.

#include <cstdint>
#include <string>

namespace streamcore {

enum class VideoFacingMode : int32_t {
  kNone = 0,
  kUser = 1,
  kEnvironment = 2,
  kCount = 3,  // Only for its text; never a camera's facing.
};

enum class VideoCaptureApi : int32_t {
  kUnknown = 0,
  kLinuxV4L2SinglePlane = 1,
  kWinMediaFoundation = 2,
  kWinMediaFoundationSensor = 3,
  kWinDirectShow = 4,
  kMacAvFoundation = 5,
  kMacDeckLink = 6,
  kAndroidApi1 = 7,
  kAndroidApi2Legacy = 8,
  kAndroidApi2Full = 9,
  kAndroidApi2Limited = 10,
  kFuchsiaCamera3 = 11,
  kVirtualDevice = 12,
  kWinSpout = 13,
};

// 0 is a USB or built-in camera; anything else another transport.
enum class VideoCaptureTransportType : int32_t {
  kUsbOrBuiltIn = 0,
  kOther = 1,
};

struct VideoCaptureControlSupport {
  bool pan = false;
  bool tilt = false;
  bool zoom = false;
};

struct VideoCaptureDeviceDescriptor {
  VideoCaptureDeviceDescriptor() = default;
  VideoCaptureDeviceDescriptor(
      const std::string& display_name,
      const std::string& device_id,
      VideoCaptureApi capture_api = VideoCaptureApi::kUnknown,
      VideoCaptureControlSupport control_support = {},
      VideoCaptureTransportType transport_type = VideoCaptureTransportType::kOther);
  VideoCaptureDeviceDescriptor(const std::string& display_name,
                               const std::string& device_id,
                               const std::string& model_id,
                               VideoCaptureApi capture_api,
                               VideoCaptureControlSupport control_support,
                               VideoCaptureTransportType transport_type,
                               VideoFacingMode facing);

  const std::string& display_name() const { return display_name_; }
  // Drops trailing ASCII white space (devices pad their names); keeps leading.
  void set_display_name(const std::string& name);

  // "Media video facing user", "AV Foundation", "Other transport".
  std::string GetVideoFacingModeString() const;
  std::string GetCaptureApiTypeString() const;
  std::string GetVideoCaptureTransportTypeString() const;
  std::string ToString() const;

  // The same camera: device id and capture API only.
  friend bool operator==(const VideoCaptureDeviceDescriptor& a,
                         const VideoCaptureDeviceDescriptor& b) {
    return a.device_id == b.device_id && a.capture_api == b.capture_api;
  }
  // Cameras facing the user first, then those facing away, then the rest;
  // then by device id, then by capture API.
  friend bool operator<(const VideoCaptureDeviceDescriptor& a,
                        const VideoCaptureDeviceDescriptor& b);

  std::string device_id;
  std::string model_id;
  VideoFacingMode facing = VideoFacingMode::kNone;
  VideoCaptureApi capture_api = VideoCaptureApi::kUnknown;
  VideoCaptureTransportType transport_type = VideoCaptureTransportType::kOther;
  std::string direct_show_device_id;
  VideoCaptureControlSupport control_support;

 private:
  std::string display_name_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_DESCRIPTOR_H_
