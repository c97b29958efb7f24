// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_TRACKER_FACTORY_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_TRACKER_FACTORY_H_

// Makes the trackers of a capture buffer pool, by buffer kind.
// Threading: under the pool's lock. Ownership: owned by the pool.

#include <memory>

#include "streamcore/capture/video/video_capture_buffer_tracker.h"
#include "streamcore/capture/video/video_capture_params.h"

namespace streamcore {

class VideoCaptureBufferTrackerFactory {
 public:
  virtual ~VideoCaptureBufferTrackerFactory() = default;
  // An uninitialised tracker; null when none can be made.
  virtual std::unique_ptr<VideoCaptureBufferTracker> CreateTracker(VideoCaptureBufferType type) = 0;
};

// Shared-memory trackers that take frames of any pixel format that fits.
// Buffers wanted as GPU memory are NV12 memfd buffers of one exact size:
// frames on this system are CPU memory that the software renderer draws.
class VideoCaptureBufferTrackerFactoryImpl : public VideoCaptureBufferTrackerFactory {
 public:
  std::unique_ptr<VideoCaptureBufferTracker> CreateTracker(VideoCaptureBufferType type) override;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_TRACKER_FACTORY_H_
