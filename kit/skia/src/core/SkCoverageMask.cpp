// Copyright Orvo Studio authors.
#include "src/core/SkCoverageMask.h"

#include <algorithm>
#include <cstring>

SkCoverageMask::SkCoverageMask(const SkIRect& bounds) {
  if (bounds.isEmpty())
    return;
  fBounds = bounds;
  fRowBytes = (static_cast<size_t>(bounds.width()) + 3) & ~static_cast<size_t>(3);
  fStorage.assign(fRowBytes * static_cast<size_t>(bounds.height()), 0);
}

void SkCoverageMask::readRow(int y, int x, int count, uint8_t* out) const {
  if (y < fBounds.fTop || y >= fBounds.fBottom) {
    std::memset(out, 0, static_cast<size_t>(count));
    return;
  }
  int start = std::max(x, fBounds.fLeft);
  int end = std::min(x + count, fBounds.fRight);
  if (start >= end) {
    std::memset(out, 0, static_cast<size_t>(count));
    return;
  }
  std::memset(out, 0, static_cast<size_t>(start - x));
  std::memcpy(out + (start - x), this->row(y) + (start - fBounds.fLeft),
              static_cast<size_t>(end - start));
  std::memset(out + (end - x), 0, static_cast<size_t>(x + count - end));
}

SkIRect SkCoverageMask::computeTightBounds() const {
  int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
  int width = fBounds.width();
  for (int y = fBounds.fTop; y < fBounds.fBottom; ++y) {
    const uint8_t* r = this->row(y);
    int first = -1, last = -1;
    for (int i = 0; i < width; ++i) {
      if (r[i]) {
        if (first < 0)
          first = i;
        last = i;
      }
    }
    if (first < 0)
      continue;
    left = std::min(left, fBounds.fLeft + first);
    right = std::max(right, fBounds.fLeft + last + 1);
    top = std::min(top, y);
    bottom = y + 1;
  }
  if (left > right)
    return SkIRect::MakeEmpty();
  return SkIRect::MakeLTRB(left, top, right, bottom);
}
