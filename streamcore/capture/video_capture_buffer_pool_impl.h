// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_CAPTURE_BUFFER_POOL_IMPL_H_
#define STREAMCORE_CAPTURE_VIDEO_CAPTURE_BUFFER_POOL_IMPL_H_

// The reusable buffers in which one capture device's frames travel to the
// frame receiver: at most `count()` of them, numbered from 0 as they are
// made. One pool per running device, shared by its client and by whatever
// still reads a frame in it.
//
// The pool knows its size and starts empty; it does not yet reserve buffers
// for the producer, hold them for consumers or reuse them.
//
// Threading: references may be taken and dropped on any thread.
// Ownership: reference-counted.

#include <cstdint>

#include "base/memory/ref_counted.h"

namespace streamcore {

class VideoCaptureBufferPoolImpl
    : public base::RefCountedThreadSafe<VideoCaptureBufferPoolImpl> {
 public:
  explicit VideoCaptureBufferPoolImpl(int32_t count);
  VideoCaptureBufferPoolImpl(const VideoCaptureBufferPoolImpl&) = delete;
  VideoCaptureBufferPoolImpl& operator=(const VideoCaptureBufferPoolImpl&) = delete;

  // The most buffers the pool ever holds.
  int32_t count() const { return count_; }
  // The id the next new buffer gets.
  int32_t next_buffer_id() const { return next_buffer_id_; }

 private:
  friend class base::RefCountedThreadSafe<VideoCaptureBufferPoolImpl>;
  ~VideoCaptureBufferPoolImpl();

  const int32_t count_;
  int32_t next_buffer_id_ = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_CAPTURE_BUFFER_POOL_IMPL_H_
