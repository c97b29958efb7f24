// Copyright Orvo Studio authors.
#include "streamcore/capture/video/nv12_memfd_buffer_tracker.h"

#include "base/check.h"
#include "base/logging.h"

namespace streamcore {

Nv12MemfdBufferTracker::Nv12MemfdBufferTracker()
    : SharedMemoryBufferTracker(/*strict_pixel_format=*/true) {}

bool Nv12MemfdBufferTracker::Init(const gfx::Size& dimensions,
                                  media::VideoPixelFormat format,
                                  const std::optional<PlaneStrides>&) {
  CHECK(format == media::PIXEL_FORMAT_NV12)
      << "Unsupported VideoPixelFormat " << media::VideoPixelFormatToString(format);
  // Strides are the buffer's own: tightly packed planes.
  if (!SharedMemoryBufferTracker::Init(dimensions, format, std::nullopt)) {
    LOG(ERROR) << "Unable to create NV12 capture buffer!";
    return false;
  }
  dimensions_ = dimensions;
  return true;
}

bool Nv12MemfdBufferTracker::IsReusableForFormat(const gfx::Size& dimensions,
                                                 media::VideoPixelFormat format,
                                                 const std::optional<PlaneStrides>&) {
  return format == media::PIXEL_FORMAT_NV12 && dimensions == dimensions_;
}

}  // namespace streamcore
