// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_PIXEL_BUFFER_POOL_H_
#define CAMERA_EXTENSION_CMIO_PIXEL_BUFFER_POOL_H_

// A pool of shared-memory NV12 buffers of one size and pixel format. A
// buffer handed out returns to the pool when its last holder outside the
// pool lets go of it, and is then handed out again (same id, same memory).
//
// Guarantees: never hands out a buffer someone else still holds; refuses
// with kWouldExceedAllocationThreshold once `threshold` buffers are out.
// Buffer ids are unique in the process, across pools, so a peer that maps
// buffers by id never confuses two pools' buffers.
// Threading: any thread (one lock); buffers may be released anywhere.
// Ownership: ref-counted; owns every buffer it made.

#include <cstdint>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/types/expected.h"
#include "ui/gfx/shared_pixel_buffer.h"

namespace cmio {

class PixelBufferPool : public base::RefCountedThreadSafe<PixelBufferPool> {
 public:
  static constexpr int32_t kWouldExceedAllocationThreshold = -6689;
  static constexpr int32_t kInvalidPixelFormat = -6680;
  static constexpr int32_t kAllocationFailed = -6662;

  static base::expected<scoped_refptr<PixelBufferPool>, int32_t> Create(int32_t width,
                                                                         int32_t height,
                                                                         uint32_t pixel_format);

  base::expected<scoped_refptr<gfx::SharedPixelBuffer>, int32_t> CreatePixelBuffer(
      size_t allocation_threshold);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  uint32_t pixel_format() const { return pixel_format_; }

 private:
  friend class base::RefCountedThreadSafe<PixelBufferPool>;
  PixelBufferPool(int32_t width, int32_t height, uint32_t pixel_format);
  ~PixelBufferPool();

  const int32_t width_;
  const int32_t height_;
  const uint32_t pixel_format_;
  base::Lock lock_;
  std::vector<scoped_refptr<gfx::SharedPixelBuffer>> buffers_;  // Guarded by lock_.
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_PIXEL_BUFFER_POOL_H_
