// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_LINUX_V4L2_VIDEO_CAPTURE_DEVICE_H_
#define STREAMCORE_CAPTURE_VIDEO_LINUX_V4L2_VIDEO_CAPTURE_DEVICE_H_

// A V4L2 camera as a capture device: its session started and stopped with
// the device. A photo is a JPEG of the next frame; the other photo
// operations are not offered.
// Threading: the device task runner, which must run an IO message pump.
// Ownership: borrows `io`, which outlives every device (the factory's).

#include <string>

#include "streamcore/capture/video/linux/v4l2_capture_session.h"

namespace streamcore {

class V4l2VideoCaptureDevice : public VideoCaptureDevice {
 public:
  V4l2VideoCaptureDevice(V4l2DeviceIo* io, std::string device_path);
  ~V4l2VideoCaptureDevice() override;

  void AllocateAndStart(const VideoCaptureParams& params, std::unique_ptr<Client> client) override;
  void StopAndDeAllocate() override;
  void TakePhoto(base::OnceCallback<void(mojom::BlobPtr)> callback) override;

 private:
  V4l2CaptureSession session_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_LINUX_V4L2_VIDEO_CAPTURE_DEVICE_H_
