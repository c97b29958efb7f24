// Copyright Orvo Studio authors.
#include "src/core/SkRasterClip.h"

#include <cmath>
#include <cstring>

#include "src/core/SkScan.h"

namespace {

inline uint8_t Mul255(unsigned a, unsigned b) {
  unsigned prod = a * b + 128;
  return static_cast<uint8_t>((prod + (prod >> 8)) >> 8);
}

bool IsIntegral(const SkRect& r) {
  return std::floor(r.fLeft) == r.fLeft && std::floor(r.fTop) == r.fTop &&
         std::floor(r.fRight) == r.fRight && std::floor(r.fBottom) == r.fBottom;
}

}  // namespace

void SkRasterClip::setEmpty() {
  fBounds.setEmpty();
  fMask.reset();
}

void SkRasterClip::setRect(const SkIRect& rect) {
  fMask.reset();
  fBounds = rect.isEmpty() ? SkIRect::MakeEmpty() : rect;
}

void SkRasterClip::setMask(SkCoverageMask mask) {
  SkIRect tight = mask.computeTightBounds();
  if (tight.isEmpty()) {
    this->setEmpty();
    return;
  }
  // A mask that is fully covered over its tight bounds is just a rectangle.
  bool full = true;
  for (int y = tight.fTop; y < tight.fBottom && full; ++y) {
    const uint8_t* row = mask.row(y) + (tight.fLeft - mask.bounds().fLeft);
    for (int i = 0; i < tight.width(); ++i) {
      if (row[i] != 255) {
        full = false;
        break;
      }
    }
  }
  if (full) {
    this->setRect(tight);
    return;
  }
  fBounds = mask.bounds();
  fMask = std::make_shared<const SkCoverageMask>(std::move(mask));
}

void SkRasterClip::opIRect(const SkIRect& rect, SkClipOp op) {
  if (this->isEmpty())
    return;
  if (op == SkClipOp::kIntersect) {
    SkIRect r = fBounds;
    if (!r.intersect(rect)) {
      this->setEmpty();
      return;
    }
    if (!fMask) {
      fBounds = r;
      return;
    }
    SkCoverageMask mask(r);
    for (int y = r.fTop; y < r.fBottom; ++y)
      fMask->readRow(y, r.fLeft, r.width(), mask.row(y));
    this->setMask(std::move(mask));
    return;
  }
  // Difference.
  if (!SkIRect::Intersects(fBounds, rect))
    return;
  if (!fMask) {
    // Cutting a full-width or full-height band off one side leaves a rectangle.
    SkIRect b = fBounds;
    bool coversX = rect.fLeft <= b.fLeft && rect.fRight >= b.fRight;
    bool coversY = rect.fTop <= b.fTop && rect.fBottom >= b.fBottom;
    if (coversX && coversY) {
      this->setEmpty();
      return;
    }
    if (coversX && rect.fTop <= b.fTop) {
      b.fTop = rect.fBottom;
      this->setRect(b);
      return;
    }
    if (coversX && rect.fBottom >= b.fBottom) {
      b.fBottom = rect.fTop;
      this->setRect(b);
      return;
    }
    if (coversY && rect.fLeft <= b.fLeft) {
      b.fLeft = rect.fRight;
      this->setRect(b);
      return;
    }
    if (coversY && rect.fRight >= b.fRight) {
      b.fRight = rect.fLeft;
      this->setRect(b);
      return;
    }
  }
  SkCoverageMask mask(fBounds);
  for (int y = fBounds.fTop; y < fBounds.fBottom; ++y) {
    uint8_t* row = mask.row(y);
    this->coverageRow(y, fBounds.fLeft, fBounds.width(), row);
    if (y >= rect.fTop && y < rect.fBottom) {
      int l = std::max(rect.fLeft, fBounds.fLeft), r = std::min(rect.fRight, fBounds.fRight);
      if (l < r)
        std::memset(row + (l - fBounds.fLeft), 0, static_cast<size_t>(r - l));
    }
  }
  this->setMask(std::move(mask));
}

void SkRasterClip::opRect(const SkRect& rect, SkClipOp op, bool antiAlias) {
  if (!rect.isFinite()) {
    // A non-finite shape covers nothing (intersect) or removes nothing.
    if (op == SkClipOp::kIntersect)
      this->setEmpty();
    return;
  }
  SkRect sorted = rect.makeSorted();
  if (!antiAlias || IsIntegral(sorted)) {
    this->opIRect(sorted.round(), op);
    return;
  }
  this->opCoverageOfPath(SkPath::Rect(sorted), op, antiAlias);
}

void SkRasterClip::opPath(const SkPath& path, SkClipOp op, bool antiAlias) {
  if (this->isEmpty())
    return;
  SkRect r;
  bool closed = false;
  if (!path.isInverseFillType() && path.isRect(&r, &closed) && closed) {
    this->opRect(r, op, antiAlias);
    return;
  }
  this->opCoverageOfPath(path, op, antiAlias);
}

void SkRasterClip::opCoverageOfPath(const SkPath& path, SkClipOp op, bool antiAlias) {
  SkCoverageMask coverage(fBounds);
  SkScanFillPath(path, antiAlias, fBounds, &coverage);
  this->opMask(coverage, op);
}

void SkRasterClip::opMask(const SkCoverageMask& coverage, SkClipOp op) {
  if (this->isEmpty())
    return;
  SkIRect area = fBounds;
  if (op == SkClipOp::kIntersect && !area.intersect(coverage.bounds())) {
    this->setEmpty();
    return;
  }
  SkCoverageMask mask(area);
  std::vector<uint8_t> other(static_cast<size_t>(area.width()));
  for (int y = area.fTop; y < area.fBottom; ++y) {
    uint8_t* row = mask.row(y);
    this->coverageRow(y, area.fLeft, area.width(), row);
    coverage.readRow(y, area.fLeft, area.width(), other.data());
    for (int i = 0; i < area.width(); ++i) {
      unsigned c = op == SkClipOp::kIntersect ? other[static_cast<size_t>(i)]
                                              : 255u - other[static_cast<size_t>(i)];
      row[i] = Mul255(row[i], c);
    }
  }
  this->setMask(std::move(mask));
}

void SkRasterClip::translate(int dx, int dy) {
  if (this->isEmpty())
    return;
  fBounds.offset(dx, dy);
  if (fMask) {
    SkCoverageMask moved = *fMask;
    moved.offset(dx, dy);
    fMask = std::make_shared<const SkCoverageMask>(std::move(moved));
  }
}

void SkRasterClip::coverageRow(int y, int x, int count, uint8_t* out) const {
  if (fMask) {
    fMask->readRow(y, x, count, out);
    return;
  }
  if (y < fBounds.fTop || y >= fBounds.fBottom) {
    std::memset(out, 0, static_cast<size_t>(count));
    return;
  }
  int l = std::max(x, fBounds.fLeft), r = std::min(x + count, fBounds.fRight);
  if (l >= r) {
    std::memset(out, 0, static_cast<size_t>(count));
    return;
  }
  std::memset(out, 0, static_cast<size_t>(l - x));
  std::memset(out + (l - x), 255, static_cast<size_t>(r - l));
  std::memset(out + (r - x), 0, static_cast<size_t>(x + count - r));
}

uint8_t SkRasterClip::coverageAt(int x, int y) const {
  if (fMask)
    return fMask->at(x, y);
  return fBounds.contains(x, y) ? 255 : 0;
}
