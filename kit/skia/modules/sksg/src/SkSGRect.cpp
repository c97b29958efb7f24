// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGRect.h"

#include "include/core/SkCanvas.h"
#include "modules/sksg/include/SkSGRRect.h"

namespace sksg {

void Rect::onClip(SkCanvas* canvas, bool antiAlias) const {
  canvas->clipRect(fRect, SkClipOp::kIntersect, antiAlias);
}

void Rect::onDraw(SkCanvas* canvas, const SkPaint& paint) const {
  canvas->drawRect(fRect, paint);
}

void RRect::onClip(SkCanvas* canvas, bool antiAlias) const {
  canvas->clipRRect(fRRect, SkClipOp::kIntersect, antiAlias);
}

void RRect::onDraw(SkCanvas* canvas, const SkPaint& paint) const {
  canvas->drawRRect(fRRect, paint);
}

}  // namespace sksg
