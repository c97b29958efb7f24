// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_buffer_tracker_factory.h"

#include "streamcore/capture/video/shared_memory_buffer_tracker.h"

namespace streamcore {

std::unique_ptr<VideoCaptureBufferTracker> VideoCaptureBufferTrackerFactoryImpl::CreateTracker(
    VideoCaptureBufferType) {
  return std::make_unique<SharedMemoryBufferTracker>(/*strict_pixel_format=*/false);
}

}  // namespace streamcore
