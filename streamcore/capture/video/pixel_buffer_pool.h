// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_PIXEL_BUFFER_POOL_H_
#define STREAMCORE_CAPTURE_VIDEO_PIXEL_BUFFER_POOL_H_

// A pool of shared (memfd) NV12 pixel buffers of one size, with an optional
// cap on the buffers alive at once. A buffer is free again once the pool
// holds its only reference, so consumers give buffers back simply by
// dropping them, on any thread.
//
// Guarantees: with a cap, CreateBuffer() never makes a buffer beyond it; it
// logs "Cannot exceed the pool's maximum buffer count" and answers null
// (back-pressure, not a failure). Buffers handed out stay valid after the
// pool is gone.
// Threading: one sequence for the pool; buffers cross threads freely.
// Ownership: owned by its user (a converter, a capture device).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "ui/gfx/shared_pixel_buffer.h"

namespace streamcore {

// '420v': 4:2:0 bi-planar, video range (NV12).
inline constexpr uint32_t kPixelFormatNV12VideoRange = 0x34323076;

class PixelBufferPool {
 public:
  static constexpr size_t kMaxNumConsecutiveErrors = 30;

  // Null when the format is not NV12 or the size is not even and positive
  // (callers round coded sizes up to even).
  static std::unique_ptr<PixelBufferPool> Create(uint32_t format,
                                                 int width,
                                                 int height,
                                                 std::optional<size_t> max_num_buffers);

  PixelBufferPool(const PixelBufferPool&) = delete;
  PixelBufferPool& operator=(const PixelBufferPool&) = delete;
  ~PixelBufferPool();

  // A free buffer, a new one, or null (at the cap, or allocation failed).
  scoped_refptr<gfx::SharedPixelBuffer> CreateBuffer();
  // Releases the buffers nobody else holds.
  void Flush();

  int width() const { return width_; }
  int height() const { return height_; }
  size_t num_consecutive_errors() const { return num_consecutive_errors_; }

 private:
  PixelBufferPool(uint32_t format, int width, int height, std::optional<size_t> max_num_buffers);

  const uint32_t format_;
  const int width_;
  const int height_;
  const std::optional<size_t> max_num_buffers_;
  size_t num_consecutive_errors_ = 0;
  std::vector<scoped_refptr<gfx::SharedPixelBuffer>> buffers_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_PIXEL_BUFFER_POOL_H_
