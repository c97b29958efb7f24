// Copyright Orvo Studio authors.
#include "streamcore/capture/video/pixel_buffer_pool.h"

#include <atomic>

#include "base/logging.h"

namespace streamcore {
namespace {

// Buffer ids name buffers to peers (the virtual camera); unique per process.
uint32_t NextBufferId() {
  static std::atomic<uint32_t> next_id{1};
  return next_id.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// static
std::unique_ptr<PixelBufferPool> PixelBufferPool::Create(uint32_t format,
                                                         int width,
                                                         int height,
                                                         std::optional<size_t> max_num_buffers) {
  if (format != kPixelFormatNV12VideoRange || width <= 0 || height <= 0 || width % 2 ||
      height % 2 || width > gfx::SharedPixelBuffer::kMaxDimension ||
      height > gfx::SharedPixelBuffer::kMaxDimension) {
    return nullptr;
  }
  return std::unique_ptr<PixelBufferPool>(
      new PixelBufferPool(format, width, height, max_num_buffers));
}

PixelBufferPool::PixelBufferPool(uint32_t format,
                                 int width,
                                 int height,
                                 std::optional<size_t> max_num_buffers)
    : format_(format), width_(width), height_(height), max_num_buffers_(max_num_buffers) {}

PixelBufferPool::~PixelBufferPool() {
  Flush();
}

scoped_refptr<gfx::SharedPixelBuffer> PixelBufferPool::CreateBuffer() {
  for (const auto& buffer : buffers_) {
    if (buffer->HasOneRef()) {
      num_consecutive_errors_ = 0;
      return buffer;
    }
  }
  if (max_num_buffers_ && buffers_.size() >= *max_num_buffers_) {
    LOG(ERROR) << "Cannot exceed the pool's maximum buffer count";
    num_consecutive_errors_ = 0;
    return nullptr;
  }
  auto buffer = gfx::SharedPixelBuffer::Create(NextBufferId(), format_, width_, height_);
  if (!buffer.has_value()) {
    LOG(ERROR) << "Failed to create a buffer due to error: "
               << gfx::SharedPixelBufferErrorToString(buffer.error());
    if (++num_consecutive_errors_ > kMaxNumConsecutiveErrors) {
      LOG(ERROR) << "Exceeded maximum allowed consecutive error count with error: "
                 << gfx::SharedPixelBufferErrorToString(buffer.error());
    }
    return nullptr;
  }
  num_consecutive_errors_ = 0;
  buffers_.push_back(*buffer);
  return *buffer;
}

void PixelBufferPool::Flush() {
  std::erase_if(buffers_, [](const auto& buffer) { return buffer->HasOneRef(); });
}

}  // namespace streamcore
