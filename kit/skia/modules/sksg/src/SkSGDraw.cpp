// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGDraw.h"

#include "include/core/SkCanvas.h"

namespace sksg {

Draw::Draw(sk_sp<GeometryNode> geometry, sk_sp<PaintNode> paint)
    : fGeometry(std::move(geometry)), fPaint(std::move(paint)) {
  this->observeInval(fGeometry);
  this->observeInval(fPaint);
}

Draw::~Draw() {
  this->unobserveInval(fGeometry);
  this->unobserveInval(fPaint);
}

void Draw::onRender(SkCanvas* canvas, const RenderContext* ctx) const {
  SkPaint paint = fPaint->makePaint();
  if (ctx)
    ctx->modulatePaint(canvas->getTotalMatrix(), &paint);
  bool skip = paint.nothingToDraw() ||
              (paint.getStyle() == SkPaint::kStroke_Style && paint.getStrokeWidth() <= 0);
  if (!skip)
    fGeometry->draw(canvas, paint);
}

const RenderNode* Draw::onNodeAt(const SkPoint& p) const {
  SkPaint paint = fPaint->makePaint();
  if (!paint.getAlpha())
    return nullptr;
  if (paint.getStyle() == SkPaint::kFill_Style && fGeometry->contains(p))
    return this;
  // Strokes: hit within the stroke outline's bounds approximation.
  return fGeometry->contains(p) ? this : nullptr;
}

SkRect Draw::onRevalidate(InvalidationController* ic, const SkMatrix& ctm) {
  SkRect bounds = fGeometry->revalidate(ic, ctm);
  fPaint->revalidate(ic, ctm);
  SkPaint paint = fPaint->makePaint();
  SkRect storage;
  return paint.computeFastBounds(bounds, &storage);
}

}  // namespace sksg
