// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_FACTORY_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_FACTORY_H_

// How the capture service lists cameras and creates their devices.
// CreateDevice() builds the device by a task on `device_task_runner` (where
// it then lives) and answers on the calling sequence in a later task, never
// before returning: a device or a non-zero error.
// Threading: the service's sequence. Ownership: owned by the service.

#include <memory>
#include <vector>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/capture/video/video_capture_device.h"
#include "streamcore/capture/video/video_capture_device_info.h"

namespace streamcore {

// A device, or why there is none. Move-only.
class VideoCaptureErrorOrDevice {
 public:
  explicit VideoCaptureErrorOrDevice(std::unique_ptr<VideoCaptureDevice> device)
      : device_(std::move(device)) {}
  explicit VideoCaptureErrorOrDevice(VideoCaptureError error) : error_(error) {}
  VideoCaptureErrorOrDevice(VideoCaptureErrorOrDevice&&) = default;
  VideoCaptureErrorOrDevice& operator=(VideoCaptureErrorOrDevice&&) = default;

  bool ok() const { return device_ != nullptr; }
  VideoCaptureError error() const { return error_; }
  // Takes the device; the result then reads as "already released".
  std::unique_ptr<VideoCaptureDevice> ReleaseDevice() {
    error_ = VideoCaptureError::kVideoCaptureDeviceAlreadyReleased;
    return std::move(device_);
  }

 private:
  std::unique_ptr<VideoCaptureDevice> device_;
  VideoCaptureError error_ = VideoCaptureError::kNone;
};

class VideoCaptureDeviceFactory {
 public:
  using DeviceInfoCallback = base::OnceCallback<void(std::vector<VideoCaptureDeviceInfo>)>;
  using CreateDeviceCallback = base::OnceCallback<void(VideoCaptureErrorOrDevice)>;

  virtual ~VideoCaptureDeviceFactory() = default;
  virtual void CreateDevice(const VideoCaptureDeviceDescriptor& descriptor,
                            scoped_refptr<base::SequencedTaskRunner> device_task_runner,
                            CreateDeviceCallback callback) = 0;
  virtual void GetDevicesInfo(DeviceInfoCallback callback) = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_DEVICE_FACTORY_H_
