// Copyright Orvo Studio authors.
#ifndef UI_GFX_SHARED_PIXEL_BUFFER_H_
#define UI_GFX_SHARED_PIXEL_BUFFER_H_

// A two-plane 4:2:0 pixel buffer (NV12: a luma plane, then an interleaved
// chroma plane of half the height) in an anonymous shared-memory file
// (memfd), so another process can map the same pixels after receiving the
// descriptor once. A 32-bit id names the buffer from then on.
//
// Guarantees: a buffer made here is sealed against shrinking and growing,
// so a peer that maps it can never be hit by SIGBUS. An imported descriptor
// is mapped only after its seals include F_SEAL_SHRINK and its size (fstat)
// covers stride x height of both planes; anything else is an error value,
// never a crash. Imports are mapped read-only.
// Threading: immutable geometry; the pixels are shared memory with no lock:
// writers and readers agree through their own protocol (credits).
// Ownership: owns its descriptor and mapping; ref-counted, any thread.

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/files/scoped_file.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/types/expected.h"

namespace gfx {

enum class SharedPixelBufferError {
  kInvalidGeometry,  // Odd, empty or too large a size; a stride below the width.
  kAllocationFailed,
  kNotSealed,        // The descriptor can still shrink.
  kTooSmall,         // Fewer bytes than stride x height of the planes.
  kMapFailed,
};

const char* SharedPixelBufferErrorToString(SharedPixelBufferError error);

class SharedPixelBuffer : public base::RefCountedThreadSafe<SharedPixelBuffer> {
 public:
  static constexpr size_t kPlaneCount = 2;
  // Larger than any frame we exchange (8K is 7680 x 4320): caps what a peer
  // can make us map.
  static constexpr int kMaxDimension = 16384;

  // A new zero-filled buffer with strides equal to the width.
  static base::expected<scoped_refptr<SharedPixelBuffer>, SharedPixelBufferError> Create(
      uint32_t id, uint32_t pixel_format, int width, int height);

  // Maps a peer's buffer after the checks above.
  static base::expected<scoped_refptr<SharedPixelBuffer>, SharedPixelBufferError> Import(
      uint32_t id, uint32_t pixel_format, int width, int height, uint32_t luma_stride,
      uint32_t chroma_stride, base::ScopedFD fd);

  // The bytes both planes need; 0 when the geometry is invalid.
  static uint64_t RequiredBytes(int width, int height, uint32_t luma_stride,
                                uint32_t chroma_stride);

  SharedPixelBuffer(const SharedPixelBuffer&) = delete;
  SharedPixelBuffer& operator=(const SharedPixelBuffer&) = delete;

  uint32_t id() const { return id_; }
  uint32_t pixel_format() const { return pixel_format_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool writable() const { return writable_; }
  size_t plane_count() const { return kPlaneCount; }
  size_t stride(size_t plane) const { return plane == 0 ? luma_stride_ : chroma_stride_; }
  size_t plane_height(size_t plane) const { return plane == 0 ? height_ : height_ / 2; }
  const uint8_t* plane(size_t plane) const;
  // Only for buffers made here (checked).
  uint8_t* writable_plane(size_t plane);
  int fd() const { return fd_.get(); }

 private:
  friend class base::RefCountedThreadSafe<SharedPixelBuffer>;
  SharedPixelBuffer(uint32_t id, uint32_t pixel_format, int width, int height,
                    uint32_t luma_stride, uint32_t chroma_stride, base::ScopedFD fd,
                    uint8_t* mapping, size_t mapping_size, bool writable);
  ~SharedPixelBuffer();

  const uint32_t id_;
  const uint32_t pixel_format_;
  const int width_;
  const int height_;
  const uint32_t luma_stride_;
  const uint32_t chroma_stride_;
  const base::ScopedFD fd_;
  uint8_t* const mapping_;
  const size_t mapping_size_;
  const bool writable_;
};

}  // namespace gfx

#endif  // UI_GFX_SHARED_PIXEL_BUFFER_H_
