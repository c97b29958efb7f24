// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_device_descriptor.h"

#include <array>

#include "base/check.h"

namespace streamcore {

namespace {

constexpr std::array<const char*, 14> kCaptureApiNames = {
    "Unknown",
    "V4L2 SPLANE",
    "Media Foundation",
    "Media Foundation Sensor Camera",
    "Direct Show",
    "AV Foundation",
    "DeckLink",
    "Camera API1",
    "Camera API2 Legacy",
    "Camera API2 Full",
    "Camera API2 Limited",
    "fuchsia.camera3 API",
    "Virtual Device",
    "Spout2",
};

constexpr std::array<const char*, 4> kFacingNames = {
    "Media video facing none",
    "Media video facing user",
    "Media video facing environment",
    "Num media video facing modes",
};

int FacingRank(VideoFacingMode facing) {
  switch (facing) {
    case VideoFacingMode::kUser:
      return 2;
    case VideoFacingMode::kEnvironment:
      return 1;
    default:
      return 0;
  }
}

bool IsAsciiWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

VideoCaptureDeviceDescriptor::VideoCaptureDeviceDescriptor(
    const std::string& display_name,
    const std::string& device_id,
    VideoCaptureApi capture_api,
    VideoCaptureControlSupport control_support,
    VideoCaptureTransportType transport_type)
    : device_id(device_id),
      capture_api(capture_api),
      transport_type(transport_type),
      control_support(control_support) {
  set_display_name(display_name);
}

VideoCaptureDeviceDescriptor::VideoCaptureDeviceDescriptor(
    const std::string& display_name,
    const std::string& device_id,
    const std::string& model_id,
    VideoCaptureApi capture_api,
    VideoCaptureControlSupport control_support,
    VideoCaptureTransportType transport_type,
    VideoFacingMode facing)
    : device_id(device_id),
      model_id(model_id),
      facing(facing),
      capture_api(capture_api),
      transport_type(transport_type),
      control_support(control_support) {
  set_display_name(display_name);
}

void VideoCaptureDeviceDescriptor::set_display_name(const std::string& name) {
  size_t end = name.size();
  while (end > 0 && IsAsciiWhitespace(name[end - 1]))
    --end;
  display_name_ = name.substr(0, end);
}

std::string VideoCaptureDeviceDescriptor::GetVideoFacingModeString() const {
  const auto index = static_cast<size_t>(facing);
  CHECK(index < kFacingNames.size()) << "facing mode out of range";
  return kFacingNames[index];
}

std::string VideoCaptureDeviceDescriptor::GetCaptureApiTypeString() const {
  const auto index = static_cast<size_t>(capture_api);
  CHECK(index < kCaptureApiNames.size()) << "capture API out of range";
  return kCaptureApiNames[index];
}

std::string VideoCaptureDeviceDescriptor::GetVideoCaptureTransportTypeString() const {
  return transport_type == VideoCaptureTransportType::kUsbOrBuiltIn ? "Apple usb or built in"
                                                                    : "Other transport";
}

std::string VideoCaptureDeviceDescriptor::ToString() const {
  return "Display Name: " + display_name_ + ", DeviceId: " + device_id + ", ModelId: " + model_id +
         ", Facing Mode: " + GetVideoFacingModeString() +
         ", Capture Api: " + GetCaptureApiTypeString() +
         ", Transport Type: " + GetVideoCaptureTransportTypeString() +
         ", Direct Show Device ID: " + direct_show_device_id;
}

bool operator<(const VideoCaptureDeviceDescriptor& a, const VideoCaptureDeviceDescriptor& b) {
  const int rank_a = FacingRank(a.facing);
  const int rank_b = FacingRank(b.facing);
  if (rank_a != rank_b)
    return rank_a > rank_b;
  if (a.device_id != b.device_id)
    return a.device_id < b.device_id;
  return a.capture_api < b.capture_api;
}

}  // namespace streamcore
