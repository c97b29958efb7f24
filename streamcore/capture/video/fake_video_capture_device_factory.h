// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_FAKE_VIDEO_CAPTURE_DEVICE_FACTORY_H_
#define STREAMCORE_CAPTURE_VIDEO_FAKE_VIDEO_CAPTURE_DEVICE_FACTORY_H_

// Lists and creates fake cameras (FakeVideoCaptureDevice) from an ordered
// list of settings, in place of the cameras when the process runs with
// `--use-fake-device-for-media-stream`. The settings come from a small
// options language ("device-count=3, fps=30, ownership=client,
// hardware-support=pan-zoom, config=TakePhotoFails") or are installed as
// they are.
// Threading: the service's sequence; devices are built on the device task
// runner from copies, so later changes do not affect a creation in flight.

#include <string>
#include <vector>

#include "streamcore/capture/video/fake_video_capture_device.h"
#include "streamcore/capture/video/video_capture_device_factory.h"

namespace streamcore {

struct FakeVideoCaptureDeviceSettings {
  std::string device_id;
  FakeVideoCaptureDevice::DeliveryMode delivery_mode =
      FakeVideoCaptureDevice::DeliveryMode::kOwnBuffers;
  std::vector<VideoCaptureFormat> supported_formats;
  FakePhotoDeviceConfig photo_device_config;
};

class FakeVideoCaptureDeviceFactory : public VideoCaptureDeviceFactory {
 public:
  static constexpr char kDeviceConfigForGetPhotoStateFails[] = "GetPhotoStateFails";
  static constexpr char kDeviceConfigForSetPhotoOptionsFails[] = "SetPhotoOptionsFails";
  static constexpr char kDeviceConfigForTakePhotoFails[] = "TakePhotoFails";

  // One default device: /dev/video0, I420 from 96x96 to 3840x2160 at 20 fps.
  FakeVideoCaptureDeviceFactory();
  ~FakeVideoCaptureDeviceFactory() override;

  // Appends the devices `options` describes; a malformed token logs a
  // warning and appends nothing.
  static void ParseFakeDevicesConfigFromOptionsString(
      const std::string& options,
      std::vector<FakeVideoCaptureDeviceSettings>* config);

  void SetToDefaultDevicesConfig(int device_count);
  void SetToCustomDevicesConfig(const std::vector<FakeVideoCaptureDeviceSettings>& config);

  // Answers before returning: "fake_device_<n>" for the n-th entry.
  void GetDevicesInfo(DeviceInfoCallback callback) override;
  void CreateDevice(const VideoCaptureDeviceDescriptor& descriptor,
                    scoped_refptr<base::SequencedTaskRunner> device_task_runner,
                    CreateDeviceCallback callback) override;

  // Every entry's formats for `device_id`, in configuration order.
  std::vector<VideoCaptureFormat> GetSupportedFormats(const std::string& device_id) const;

  // Null for settings with a pixel format a fake device cannot paint; a
  // device that reports an error on start for settings without formats.
  static std::unique_ptr<VideoCaptureDevice> CreateDeviceWithSettings(
      const FakeVideoCaptureDeviceSettings& settings);
  static std::unique_ptr<VideoCaptureDevice> CreateErrorDevice();

 private:
  std::vector<FakeVideoCaptureDeviceSettings> devices_config_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_FAKE_VIDEO_CAPTURE_DEVICE_FACTORY_H_
