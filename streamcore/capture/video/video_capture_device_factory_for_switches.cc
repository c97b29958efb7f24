// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_device_factory_for_switches.h"

#include "streamcore/capture/video/fake_video_capture_device_factory.h"
#include "streamcore/capture/video/linux/v4l2_video_capture_device_factory.h"
#include "streamcore/streamcore_switches.h"

namespace streamcore {

std::unique_ptr<VideoCaptureDeviceFactory> CreateVideoCaptureDeviceFactoryForSwitches(
    const base::CommandLine& command_line) {
  if (!command_line.HasSwitch(switches::kUseFakeDeviceForMediaStream))
    return std::make_unique<V4l2VideoCaptureDeviceFactory>(std::make_unique<KernelV4l2DeviceIo>());
  if (command_line.HasSwitch(switches::kUseFileForFakeVideoCapture))
    return nullptr;
  FakeVideoCaptureDeviceSettings settings;
  settings.device_id = "test123";
  settings.delivery_mode = FakeVideoCaptureDevice::DeliveryMode::kClientBuffers;
  settings.supported_formats = {
      VideoCaptureFormat(gfx::Size(1920, 1080), 60.0f, media::PIXEL_FORMAT_MJPEG)};
  auto factory = std::make_unique<FakeVideoCaptureDeviceFactory>();
  factory->SetToCustomDevicesConfig({settings});
  return factory;
}

}  // namespace streamcore
