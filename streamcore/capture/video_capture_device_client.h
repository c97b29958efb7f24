// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_CAPTURE_DEVICE_CLIENT_H_
#define STREAMCORE_CAPTURE_VIDEO_CAPTURE_DEVICE_CLIENT_H_

// The client to which a running capture device (camera, screen or window)
// delivers its frames: it puts them into buffers of its pool and hands them
// to its frame receiver.
//
// The client owns its receiver and shares its pool, with no buffers in use;
// it takes, converts and announces no frames yet.
//
// Threading: used from one capture sequence at a time.
// Ownership: owns the receiver; holds a reference to the pool. Destruction
// releases the pool reference first and then destroys the receiver.

#include <cstdint>
#include <memory>

#include "base/memory/scoped_refptr.h"
#include "streamcore/capture/video_capture_buffer_pool_impl.h"
#include "streamcore/capture/video_frame_receiver.h"

namespace streamcore {

class VideoCaptureDeviceClient {
 public:
  VideoCaptureDeviceClient(std::unique_ptr<VideoFrameReceiver> receiver,
                           scoped_refptr<VideoCaptureBufferPoolImpl> buffer_pool);
  VideoCaptureDeviceClient(const VideoCaptureDeviceClient&) = delete;
  VideoCaptureDeviceClient& operator=(const VideoCaptureDeviceClient&) = delete;
  ~VideoCaptureDeviceClient();

  VideoFrameReceiver* receiver() const { return receiver_.get(); }
  VideoCaptureBufferPoolImpl* buffer_pool() const { return buffer_pool_.get(); }

 private:
  // Declared before the pool so that it is destroyed after it.
  std::unique_ptr<VideoFrameReceiver> receiver_;
  scoped_refptr<VideoCaptureBufferPoolImpl> buffer_pool_;
};

// A client for a device that is being opened: a new pool of at most
// `buffer_count` buffers of its own (the capture services ask for 6) and
// `receiver`, which the client owns. Cannot fail.
std::unique_ptr<VideoCaptureDeviceClient> CreateVideoCaptureDeviceClient(
    int32_t buffer_count,
    std::unique_ptr<VideoFrameReceiver> receiver);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_CAPTURE_DEVICE_CLIENT_H_
