// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGPath.h"

#include "include/core/SkCanvas.h"

namespace sksg {

void Path::onClip(SkCanvas* canvas, bool antiAlias) const {
  canvas->clipPath(fPath, SkClipOp::kIntersect, antiAlias);
}

void Path::onDraw(SkCanvas* canvas, const SkPaint& paint) const {
  canvas->drawPath(fPath, paint);
}

bool Path::onContains(const SkPoint& p) const {
  return fPath.contains(p.fX, p.fY);
}

SkRect Path::onRevalidate(InvalidationController*, const SkMatrix&) {
  // Inverse fills cover everything outside the path; their bounds are
  // unbounded in principle, the path's bounds are what callers clip to.
  return fPath.computeTightBounds();
}

}  // namespace sksg
