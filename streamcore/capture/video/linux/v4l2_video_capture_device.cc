// Copyright Orvo Studio authors.
#include "streamcore/capture/video/linux/v4l2_video_capture_device.h"

namespace streamcore {

V4l2VideoCaptureDevice::V4l2VideoCaptureDevice(V4l2DeviceIo* io, std::string device_path)
    : session_(io, std::move(device_path)) {}

V4l2VideoCaptureDevice::~V4l2VideoCaptureDevice() = default;

void V4l2VideoCaptureDevice::AllocateAndStart(const VideoCaptureParams& params,
                                              std::unique_ptr<Client> client) {
  session_.Start(params, std::move(client));
}

void V4l2VideoCaptureDevice::StopAndDeAllocate() {
  session_.Stop();
}

void V4l2VideoCaptureDevice::TakePhoto(base::OnceCallback<void(mojom::BlobPtr)> callback) {
  session_.TakePhoto(std::move(callback));
}

}  // namespace streamcore
