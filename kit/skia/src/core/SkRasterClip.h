// Copyright Orvo Studio authors.
#ifndef SkRasterClip_DEFINED
#define SkRasterClip_DEFINED

// The clip of a canvas in device pixels: a rectangle, or a coverage mask
// over its bounds when the clip has soft (anti-aliased) or non-rectangular
// edges. Value type; masks are shared between copies and never modified
// in place (every change makes a new mask), so saved states stay intact.

#include <memory>

#include "include/core/SkClipOp.h"
#include "include/core/SkPath.h"
#include "include/core/SkRect.h"
#include "src/core/SkCoverageMask.h"

class SkRasterClip {
 public:
  SkRasterClip() = default;
  explicit SkRasterClip(const SkIRect& bounds) { this->setRect(bounds); }

  bool isEmpty() const { return fBounds.isEmpty(); }
  // True when every pixel inside the bounds is fully inside the clip.
  bool isRect() const { return !fMask; }
  const SkIRect& getBounds() const { return fBounds; }
  const SkCoverageMask* mask() const { return fMask.get(); }

  void setEmpty();
  void setRect(const SkIRect& rect);
  // Combines with a device-space rectangle. Aliased edges round to the
  // nearest pixel; anti-aliased edges on whole pixels stay a rectangle.
  void opRect(const SkRect& rect, SkClipOp op, bool antiAlias);
  void opIRect(const SkIRect& rect, SkClipOp op);
  // Combines with a device-space path (its fill type, inverse included).
  void opPath(const SkPath& path, SkClipOp op, bool antiAlias);
  // Multiplies the coverage by `coverage` (kIntersect) or by its complement
  // (kDifference); `coverage` is zero outside its bounds.
  void opMask(const SkCoverageMask& coverage, SkClipOp op);
  void translate(int dx, int dy);

  // Coverage of [x, x + count) in row y (zeros outside).
  void coverageRow(int y, int x, int count, uint8_t* out) const;
  uint8_t coverageAt(int x, int y) const;

 private:
  void setMask(SkCoverageMask mask);
  void opCoverageOfPath(const SkPath& path, SkClipOp op, bool antiAlias);

  SkIRect fBounds = SkIRect::MakeEmpty();
  std::shared_ptr<const SkCoverageMask> fMask;
};

#endif  // SkRasterClip_DEFINED
