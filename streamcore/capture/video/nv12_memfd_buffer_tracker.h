// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_NV12_MEMFD_BUFFER_TRACKER_H_
#define STREAMCORE_CAPTURE_VIDEO_NV12_MEMFD_BUFFER_TRACKER_H_

// The pool buffer handed out when a device asks for GPU memory: an NV12
// frame of one exact size in a sealed memfd, which the renderer draws as it
// would a GPU buffer. It is reused only for NV12 frames of its own size.
// Asking it for another pixel format is a programming error.
// Threading: under the pool's lock. Ownership: owns the file and mapping.

#include "streamcore/capture/video/shared_memory_buffer_tracker.h"

namespace streamcore {

class Nv12MemfdBufferTracker : public SharedMemoryBufferTracker {
 public:
  Nv12MemfdBufferTracker();

  bool Init(const gfx::Size& dimensions,
            media::VideoPixelFormat format,
            const std::optional<PlaneStrides>& strides) override;
  bool IsReusableForFormat(const gfx::Size& dimensions,
                           media::VideoPixelFormat format,
                           const std::optional<PlaneStrides>& strides) override;

 private:
  gfx::Size dimensions_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_NV12_MEMFD_BUFFER_TRACKER_H_
