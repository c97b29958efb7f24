// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_HANDLE_H_
#define STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_HANDLE_H_

// In-process access to the bytes of one pool buffer. The memory stays
// mapped as long as its tracker lives; a handle only borrows it.
// Threading: any thread; the pool's holds decide who may write.

#include <cstddef>
#include <cstdint>

namespace streamcore {

class VideoCaptureBufferHandle {
 public:
  virtual ~VideoCaptureBufferHandle() = default;
  virtual size_t mapped_size() const = 0;
  // Null when the buffer could not be mapped.
  virtual uint8_t* data() const = 0;
  virtual const uint8_t* const_data() const = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_VIDEO_CAPTURE_BUFFER_HANDLE_H_
