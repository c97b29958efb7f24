// Copyright Orvo Studio authors.
#include "ui/gfx/shared_pixel_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/check.h"
#include "base/check_op.h"
#include "base/posix/eintr_wrapper.h"

namespace gfx {

const char* SharedPixelBufferErrorToString(SharedPixelBufferError error) {
  switch (error) {
    case SharedPixelBufferError::kInvalidGeometry:
      return "invalid pixel buffer geometry";
    case SharedPixelBufferError::kAllocationFailed:
      return "pixel buffer allocation failed";
    case SharedPixelBufferError::kNotSealed:
      return "pixel buffer is not sealed against shrinking";
    case SharedPixelBufferError::kTooSmall:
      return "pixel buffer is smaller than its planes";
    case SharedPixelBufferError::kMapFailed:
      return "pixel buffer cannot be mapped";
  }
  return "unknown pixel buffer error";
}

uint64_t SharedPixelBuffer::RequiredBytes(int width, int height, uint32_t luma_stride,
                                          uint32_t chroma_stride) {
  if (width <= 0 || height <= 0 || width % 2 || height % 2 || width > kMaxDimension ||
      height > kMaxDimension || luma_stride < static_cast<uint32_t>(width) ||
      chroma_stride < static_cast<uint32_t>(width) || luma_stride > 4u * kMaxDimension ||
      chroma_stride > 4u * kMaxDimension) {
    return 0;
  }
  return uint64_t{luma_stride} * height + uint64_t{chroma_stride} * (height / 2);
}

base::expected<scoped_refptr<SharedPixelBuffer>, SharedPixelBufferError>
SharedPixelBuffer::Create(uint32_t id, uint32_t pixel_format, int width, int height) {
  const uint64_t bytes = RequiredBytes(width, height, width, width);
  if (!bytes)
    return base::unexpected(SharedPixelBufferError::kInvalidGeometry);
  base::ScopedFD fd(memfd_create("orvo-pixel-buffer", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  if (!fd.is_valid() || HANDLE_EINTR(ftruncate(fd.get(), static_cast<off_t>(bytes))) != 0)
    return base::unexpected(SharedPixelBufferError::kAllocationFailed);
  // A peer may map this buffer for as long as it likes: it must never change
  // size under that mapping.
  if (fcntl(fd.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
    return base::unexpected(SharedPixelBufferError::kAllocationFailed);
  void* mapping = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
  if (mapping == MAP_FAILED)
    return base::unexpected(SharedPixelBufferError::kMapFailed);
  return base::WrapRefCounted(new SharedPixelBuffer(id, pixel_format, width, height, width,
                                                    width, std::move(fd),
                                                    static_cast<uint8_t*>(mapping), bytes,
                                                    /*writable=*/true));
}

base::expected<scoped_refptr<SharedPixelBuffer>, SharedPixelBufferError>
SharedPixelBuffer::Import(uint32_t id, uint32_t pixel_format, int width, int height,
                          uint32_t luma_stride, uint32_t chroma_stride, base::ScopedFD fd) {
  const uint64_t bytes = RequiredBytes(width, height, luma_stride, chroma_stride);
  if (!bytes || !fd.is_valid())
    return base::unexpected(SharedPixelBufferError::kInvalidGeometry);
  // Without this seal the peer could truncate the file after we mapped it,
  // and our next read of a plane would end the process with SIGBUS.
  const int seals = fcntl(fd.get(), F_GET_SEALS);
  if (seals < 0 || !(seals & F_SEAL_SHRINK))
    return base::unexpected(SharedPixelBufferError::kNotSealed);
  struct stat info;
  if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<uint64_t>(info.st_size) < bytes) {
    return base::unexpected(SharedPixelBufferError::kTooSmall);
  }
  void* mapping = mmap(nullptr, bytes, PROT_READ, MAP_SHARED, fd.get(), 0);
  if (mapping == MAP_FAILED)
    return base::unexpected(SharedPixelBufferError::kMapFailed);
  return base::WrapRefCounted(new SharedPixelBuffer(id, pixel_format, width, height, luma_stride,
                                                    chroma_stride, std::move(fd),
                                                    static_cast<uint8_t*>(mapping), bytes,
                                                    /*writable=*/false));
}

SharedPixelBuffer::SharedPixelBuffer(uint32_t id, uint32_t pixel_format, int width, int height,
                                     uint32_t luma_stride, uint32_t chroma_stride,
                                     base::ScopedFD fd, uint8_t* mapping, size_t mapping_size,
                                     bool writable)
    : id_(id),
      pixel_format_(pixel_format),
      width_(width),
      height_(height),
      luma_stride_(luma_stride),
      chroma_stride_(chroma_stride),
      fd_(std::move(fd)),
      mapping_(mapping),
      mapping_size_(mapping_size),
      writable_(writable) {}

SharedPixelBuffer::~SharedPixelBuffer() {
  munmap(mapping_, mapping_size_);
}

const uint8_t* SharedPixelBuffer::plane(size_t plane) const {
  CHECK_LT(plane, kPlaneCount);
  return plane == 0 ? mapping_ : mapping_ + size_t{luma_stride_} * height_;
}

uint8_t* SharedPixelBuffer::writable_plane(size_t plane) {
  CHECK(writable_);
  return const_cast<uint8_t*>(this->plane(plane));
}

}  // namespace gfx
