// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_device_descriptor.h"

#include <algorithm>
#include <vector>

#include "gtest/gtest.h"
#include "streamcore/capture/video/video_capture_device_info.h"

namespace streamcore {
namespace {

VideoCaptureDeviceDescriptor Camera(const std::string& id,
                                    VideoFacingMode facing,
                                    VideoCaptureApi api = VideoCaptureApi::kMacAvFoundation) {
  return VideoCaptureDeviceDescriptor("name", id, "model", api, {},
                                      VideoCaptureTransportType::kOther, facing);
}

TEST(VideoCaptureDeviceDescriptorTest, SortsByFacingThenIdThenCaptureApi) {
  std::vector<VideoCaptureDeviceDescriptor> cameras = {
      Camera("a", VideoFacingMode::kNone),
      Camera("z", VideoFacingMode::kUser),
      Camera("b", VideoFacingMode::kEnvironment),
      Camera("ab", VideoFacingMode::kNone, VideoCaptureApi::kVirtualDevice),
      Camera("ab", VideoFacingMode::kNone, VideoCaptureApi::kLinuxV4L2SinglePlane),
  };
  std::sort(cameras.begin(), cameras.end());
  std::vector<std::string> order;
  for (const auto& camera : cameras)
    order.push_back(camera.device_id + ":" + camera.GetCaptureApiTypeString());
  EXPECT_EQ(order,
            (std::vector<std::string>{"z:AV Foundation", "b:AV Foundation", "a:AV Foundation",
                                      "ab:V4L2 SPLANE", "ab:Virtual Device"}));
}

TEST(VideoCaptureDeviceDescriptorTest, SameCameraWhenIdAndApiMatch) {
  VideoCaptureDeviceDescriptor a("Front", "id", "m1", VideoCaptureApi::kMacAvFoundation,
                                 {.pan = true}, VideoCaptureTransportType::kUsbOrBuiltIn,
                                 VideoFacingMode::kUser);
  VideoCaptureDeviceDescriptor b("Other", "id", "m2", VideoCaptureApi::kMacAvFoundation, {},
                                 VideoCaptureTransportType::kOther, VideoFacingMode::kNone);
  EXPECT_EQ(a, b);
  b.capture_api = VideoCaptureApi::kVirtualDevice;
  EXPECT_NE(a, b);

  VideoCaptureDeviceInfo info_a(a);
  VideoCaptureDeviceInfo info_b(Camera("id", VideoFacingMode::kEnvironment));
  const VideoCaptureFormat format(gfx::Size(640, 480), 30.0f, media::PIXEL_FORMAT_NV12);
  info_a.supported_formats = {format};
  info_b.supported_formats = {format};
  EXPECT_EQ(info_a, info_b);
  info_b.supported_formats.push_back(format);
  EXPECT_NE(info_a, info_b);
}

TEST(VideoCaptureDeviceDescriptorTest, DisplayNameLosesOnlyTrailingWhitespace) {
  VideoCaptureDeviceDescriptor descriptor("  Cam  \t", "id");
  EXPECT_EQ(descriptor.display_name(), "  Cam");
  descriptor.set_display_name("Desk cam\n");
  EXPECT_EQ(descriptor.display_name(), "Desk cam");
}

TEST(VideoCaptureDeviceDescriptorTest, ToStringNamesEveryField) {
  const auto descriptor = Camera("id7", VideoFacingMode::kUser);
  EXPECT_EQ(descriptor.ToString(),
            "Display Name: name, DeviceId: id7, ModelId: model, Facing Mode: Media video facing "
            "user, Capture Api: AV Foundation, Transport Type: Other transport, Direct Show "
            "Device ID: ");
}

}  // namespace
}  // namespace streamcore
