// Copyright Orvo Studio authors.
#include "streamcore/capture/video_capture_device_client.h"

#include <utility>

#include "base/check.h"

namespace streamcore {

VideoCaptureDeviceClient::VideoCaptureDeviceClient(
    std::unique_ptr<VideoFrameReceiver> receiver,
    scoped_refptr<VideoCaptureBufferPoolImpl> buffer_pool)
    : receiver_(std::move(receiver)), buffer_pool_(std::move(buffer_pool)) {
  CHECK(receiver_) << "a device client needs a frame receiver";
  CHECK(buffer_pool_) << "a device client needs a buffer pool";
}

VideoCaptureDeviceClient::~VideoCaptureDeviceClient() = default;

std::unique_ptr<VideoCaptureDeviceClient> CreateVideoCaptureDeviceClient(
    int32_t buffer_count,
    std::unique_ptr<VideoFrameReceiver> receiver) {
  return std::make_unique<VideoCaptureDeviceClient>(
      std::move(receiver), base::MakeRefCounted<VideoCaptureBufferPoolImpl>(buffer_count));
}

}  // namespace streamcore
