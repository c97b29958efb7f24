// Copyright Orvo Studio authors.
#include "camera_extension/cmio/pixel_buffer_pool.h"

#include <atomic>

#include "base/synchronization/lock.h"

namespace cmio {

namespace {
std::atomic<uint32_t> g_next_buffer_id{1};
constexpr uint32_t kPixelFormat420v = 0x34323076;
}  // namespace

base::expected<scoped_refptr<PixelBufferPool>, int32_t> PixelBufferPool::Create(
    int32_t width, int32_t height, uint32_t pixel_format) {
  // Only the bi-planar 4:2:0 layout exists here.
  if (pixel_format != kPixelFormat420v)
    return base::unexpected(kInvalidPixelFormat);
  if (!gfx::SharedPixelBuffer::RequiredBytes(width, height, width, width))
    return base::unexpected(kAllocationFailed);
  return base::WrapRefCounted(new PixelBufferPool(width, height, pixel_format));
}

PixelBufferPool::PixelBufferPool(int32_t width, int32_t height, uint32_t pixel_format)
    : width_(width), height_(height), pixel_format_(pixel_format) {}

PixelBufferPool::~PixelBufferPool() = default;

base::expected<scoped_refptr<gfx::SharedPixelBuffer>, int32_t>
PixelBufferPool::CreatePixelBuffer(size_t allocation_threshold) {
  base::AutoLock hold(lock_);
  for (const auto& buffer : buffers_) {
    // Only the pool holds it, and nobody can take a new reference to it but
    // the pool (under the lock): it is free.
    if (buffer->HasOneRef())
      return buffer;
  }
  if (buffers_.size() >= allocation_threshold)
    return base::unexpected(kWouldExceedAllocationThreshold);
  auto made = gfx::SharedPixelBuffer::Create(g_next_buffer_id.fetch_add(1), pixel_format_,
                                             width_, height_);
  if (!made.has_value())
    return base::unexpected(kAllocationFailed);
  buffers_.push_back(*made);
  return *made;
}

}  // namespace cmio
