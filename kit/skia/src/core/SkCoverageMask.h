// Copyright Orvo Studio authors.
#ifndef SkCoverageMask_DEFINED
#define SkCoverageMask_DEFINED

// An 8-bit coverage (or alpha) mask over an integer rectangle of device
// pixels: 0 is outside, 255 fully inside. Rows are 4-byte aligned so that
// QImage (Format_Alpha8) can paint into them. Value type.

#include <cstdint>
#include <vector>

#include "include/core/SkRect.h"

class SkCoverageMask {
 public:
  SkCoverageMask() = default;
  // A zero-filled mask over `bounds` (empty bounds give an empty mask).
  explicit SkCoverageMask(const SkIRect& bounds);

  const SkIRect& bounds() const { return fBounds; }
  bool isEmpty() const { return fBounds.isEmpty(); }
  size_t rowBytes() const { return fRowBytes; }
  // Rows by absolute device y (bounds().fTop <= y < bounds().fBottom); the
  // pointer addresses column bounds().fLeft.
  uint8_t* row(int y) {
    return fStorage.data() + static_cast<size_t>(y - fBounds.fTop) * fRowBytes;
  }
  const uint8_t* row(int y) const {
    return fStorage.data() + static_cast<size_t>(y - fBounds.fTop) * fRowBytes;
  }
  uint8_t* data() { return fStorage.data(); }
  // Coverage at a device pixel; 0 outside the bounds.
  uint8_t at(int x, int y) const {
    return fBounds.contains(x, y) ? this->row(y)[x - fBounds.fLeft] : 0;
  }
  // Coverage of [x, x + count) in row y into `out` (zeros outside).
  void readRow(int y, int x, int count, uint8_t* out) const;
  void offset(int dx, int dy) { fBounds.offset(dx, dy); }
  // Bounds of the non-zero pixels.
  SkIRect computeTightBounds() const;

 private:
  SkIRect fBounds = SkIRect::MakeEmpty();
  size_t fRowBytes = 0;
  std::vector<uint8_t> fStorage;
};

#endif  // SkCoverageMask_DEFINED
