// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_SHARED_MEMORY_BUFFER_TRACKER_H_
#define STREAMCORE_CAPTURE_VIDEO_SHARED_MEMORY_BUFFER_TRACKER_H_

// A pool buffer in a memfd, for frames the device client converts or
// copies. The file is sealed against shrinking and growing once sized, so a
// receiver mapping it can trust fstat. Reused for any frame that fits, of
// any pixel format unless `strict_pixel_format`.
// Threading: under the pool's lock. Ownership: owns the file and mapping.

#include "streamcore/capture/video/video_capture_buffer_tracker.h"

namespace streamcore {

class SharedMemoryBufferTracker : public VideoCaptureBufferTracker {
 public:
  explicit SharedMemoryBufferTracker(bool strict_pixel_format);
  ~SharedMemoryBufferTracker() override;

  bool Init(const gfx::Size& dimensions,
            media::VideoPixelFormat format,
            const std::optional<PlaneStrides>& strides) override;
  bool IsReusableForFormat(const gfx::Size& dimensions,
                           media::VideoPixelFormat format,
                           const std::optional<PlaneStrides>& strides) override;
  uint32_t GetMemorySizeInBytes() override;
  std::unique_ptr<VideoCaptureBufferHandle> GetMemoryMappedAccess() override;
  SharedBufferRegion DuplicateAsUnsafeRegion() override;

  // The bytes a frame needs: packed planes, or stride x rows per plane.
  static size_t RequiredBytes(const gfx::Size& dimensions,
                              media::VideoPixelFormat format,
                              const std::optional<PlaneStrides>& strides);

 private:
  void Unmap();

  const bool strict_pixel_format_;
  base::ScopedFD fd_;
  size_t size_ = 0;
  uint8_t* mapping_ = nullptr;
  media::VideoPixelFormat pixel_format_ = media::PIXEL_FORMAT_UNKNOWN;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_SHARED_MEMORY_BUFFER_TRACKER_H_
