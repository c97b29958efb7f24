// Copyright Orvo Studio authors.
#include "streamcore/capture/video/video_capture_buffer_tracker_factory.h"

#include "streamcore/capture/video/nv12_memfd_buffer_tracker.h"
#include "streamcore/capture/video/shared_memory_buffer_tracker.h"

namespace streamcore {

std::unique_ptr<VideoCaptureBufferTracker> VideoCaptureBufferTrackerFactoryImpl::CreateTracker(
    VideoCaptureBufferType type) {
  if (type == VideoCaptureBufferType::kGpuMemoryBuffer)
    return std::make_unique<Nv12MemfdBufferTracker>();
  return std::make_unique<SharedMemoryBufferTracker>(/*strict_pixel_format=*/false);
}

}  // namespace streamcore
