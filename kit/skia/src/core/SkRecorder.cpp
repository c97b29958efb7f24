// Copyright Orvo Studio authors.
#include "src/core/SkRecorder.h"

#include <optional>

#include "include/core/SkImage.h"
#include "include/core/SkRegion.h"
#include "include/core/SkTextBlob.h"
#include "include/core/SkVertices.h"
#include "src/core/SkRasterClip.h"

SkRecorder::SkRecorder(const SkRect& bounds, Sink sink) : SkCanvas(0, 0), fSink(std::move(sink)) {
  // The clip starts as the cull rectangle (negative coordinates included);
  // drawing outside it is recorded anyway (playback clips as the target
  // canvas does).
  this->setDevicelessBounds(bounds.roundOut());
}

void SkRecorder::willSave() {
  this->record([](SkCanvas* c, const SkM44&) { c->save(); });
}

SkCanvas::SaveLayerStrategy SkRecorder::getSaveLayerStrategy(const SaveLayerRec& rec) {
  std::optional<SkRect> bounds;
  if (rec.fBounds)
    bounds = *rec.fBounds;
  std::optional<SkPaint> paint;
  if (rec.fPaint)
    paint = *rec.fPaint;
  sk_sp<SkImageFilter> backdrop = sk_ref_sp(const_cast<SkImageFilter*>(rec.fBackdrop));
  SaveLayerFlags flags = rec.fSaveLayerFlags;
  this->record([bounds, paint, backdrop, flags](SkCanvas* c, const SkM44&) {
    c->saveLayer(SaveLayerRec(bounds ? &*bounds : nullptr, paint ? &*paint : nullptr,
                              backdrop.get(), flags));
  });
  return kNoLayer_SaveLayerStrategy;
}

void SkRecorder::willRestore() {
  this->record([](SkCanvas* c, const SkM44&) { c->restore(); });
}

void SkRecorder::didConcat44(const SkM44& m) {
  this->record([m](SkCanvas* c, const SkM44&) { c->concat(m); });
}

void SkRecorder::didSetM44(const SkM44& m) {
  this->record([m](SkCanvas* c, const SkM44& initial) { c->setMatrix(initial * m); });
}

void SkRecorder::didTranslate(SkScalar dx, SkScalar dy) {
  this->record([dx, dy](SkCanvas* c, const SkM44&) { c->translate(dx, dy); });
}

void SkRecorder::didScale(SkScalar sx, SkScalar sy) {
  this->record([sx, sy](SkCanvas* c, const SkM44&) { c->scale(sx, sy); });
}

void SkRecorder::onDrawPaint(const SkPaint& paint) {
  this->recordDraw([paint](SkCanvas* c, const SkM44&) { c->drawPaint(paint); });
}

void SkRecorder::onDrawRect(const SkRect& rect, const SkPaint& paint) {
  this->recordDraw([rect, paint](SkCanvas* c, const SkM44&) { c->drawRect(rect, paint); });
}

void SkRecorder::onDrawRRect(const SkRRect& rrect, const SkPaint& paint) {
  this->recordDraw([rrect, paint](SkCanvas* c, const SkM44&) { c->drawRRect(rrect, paint); });
}

void SkRecorder::onDrawDRRect(const SkRRect& outer, const SkRRect& inner, const SkPaint& paint) {
  this->recordDraw(
      [outer, inner, paint](SkCanvas* c, const SkM44&) { c->drawDRRect(outer, inner, paint); });
}

void SkRecorder::onDrawOval(const SkRect& rect, const SkPaint& paint) {
  this->recordDraw([rect, paint](SkCanvas* c, const SkM44&) { c->drawOval(rect, paint); });
}

void SkRecorder::onDrawArc(const SkRect& rect,
                           SkScalar start,
                           SkScalar sweep,
                           bool useCenter,
                           const SkPaint& paint) {
  this->recordDraw(
      [=](SkCanvas* c, const SkM44&) { c->drawArc(rect, start, sweep, useCenter, paint); });
}

void SkRecorder::onDrawPath(const SkPath& path, const SkPaint& paint) {
  this->recordDraw([path, paint](SkCanvas* c, const SkM44&) { c->drawPath(path, paint); });
}

void SkRecorder::onDrawRegion(const SkRegion& region, const SkPaint& paint) {
  this->recordDraw([region, paint](SkCanvas* c, const SkM44&) { c->drawRegion(region, paint); });
}

void SkRecorder::onDrawPoints(PointMode mode,
                              size_t count,
                              const SkPoint pts[],
                              const SkPaint& paint) {
  std::vector<SkPoint> points(pts, pts + count);
  this->recordDraw([mode, points, paint](SkCanvas* c, const SkM44&) {
    c->drawPoints(mode, points.size(), points.data(), paint);
  });
}

void SkRecorder::onDrawImage2(const SkImage* image,
                              SkScalar dx,
                              SkScalar dy,
                              const SkSamplingOptions& sampling,
                              const SkPaint* paint) {
  sk_sp<SkImage> img = sk_ref_sp(const_cast<SkImage*>(image));
  std::optional<SkPaint> p;
  if (paint)
    p = *paint;
  this->recordDraw([img, dx, dy, sampling, p](SkCanvas* c, const SkM44&) {
    c->drawImage(img.get(), dx, dy, sampling, p ? &*p : nullptr);
  });
}

void SkRecorder::onDrawImageRect2(const SkImage* image,
                                  const SkRect& src,
                                  const SkRect& dst,
                                  const SkSamplingOptions& sampling,
                                  const SkPaint* paint,
                                  SrcRectConstraint constraint) {
  sk_sp<SkImage> img = sk_ref_sp(const_cast<SkImage*>(image));
  std::optional<SkPaint> p;
  if (paint)
    p = *paint;
  this->recordDraw([img, src, dst, sampling, p, constraint](SkCanvas* c, const SkM44&) {
    c->drawImageRect(img.get(), src, dst, sampling, p ? &*p : nullptr, constraint);
  });
}

void SkRecorder::onDrawTextBlob(const SkTextBlob* blob,
                                SkScalar x,
                                SkScalar y,
                                const SkPaint& paint) {
  sk_sp<SkTextBlob> b = sk_ref_sp(const_cast<SkTextBlob*>(blob));
  this->recordDraw(
      [b, x, y, paint](SkCanvas* c, const SkM44&) { c->drawTextBlob(b.get(), x, y, paint); });
}

void SkRecorder::onDrawPicture(const SkPicture* picture,
                               const SkMatrix* matrix,
                               const SkPaint* paint) {
  sk_sp<SkPicture> pic = sk_ref_sp(const_cast<SkPicture*>(picture));
  std::optional<SkMatrix> m;
  if (matrix)
    m = *matrix;
  std::optional<SkPaint> p;
  if (paint)
    p = *paint;
  fNestedOps += picture->approximateOpCount(true);
  this->recordDraw([pic, m, p](SkCanvas* c, const SkM44&) {
    c->drawPicture(pic.get(), m ? &*m : nullptr, p ? &*p : nullptr);
  });
}

void SkRecorder::onDrawVerticesObject(const SkVertices* vertices,
                                      SkBlendMode mode,
                                      const SkPaint& paint) {
  sk_sp<SkVertices> v = sk_ref_sp(const_cast<SkVertices*>(vertices));
  this->recordDraw(
      [v, mode, paint](SkCanvas* c, const SkM44&) { c->drawVertices(v.get(), mode, paint); });
}

void SkRecorder::onClipRect(const SkRect& rect, SkClipOp op, ClipEdgeStyle style) {
  SkCanvas::onClipRect(rect, op, style);
  bool aa = style == kSoft_ClipEdgeStyle;
  this->record([rect, op, aa](SkCanvas* c, const SkM44&) { c->clipRect(rect, op, aa); });
}

void SkRecorder::onClipRRect(const SkRRect& rrect, SkClipOp op, ClipEdgeStyle style) {
  SkCanvas::onClipRRect(rrect, op, style);
  bool aa = style == kSoft_ClipEdgeStyle;
  this->record([rrect, op, aa](SkCanvas* c, const SkM44&) { c->clipRRect(rrect, op, aa); });
}

void SkRecorder::onClipPath(const SkPath& path, SkClipOp op, ClipEdgeStyle style) {
  SkCanvas::onClipPath(path, op, style);
  bool aa = style == kSoft_ClipEdgeStyle;
  this->record([path, op, aa](SkCanvas* c, const SkM44&) { c->clipPath(path, op, aa); });
}

void SkRecorder::onClipShader(sk_sp<SkShader> shader, SkClipOp op) {
  this->record([shader, op](SkCanvas* c, const SkM44&) { c->clipShader(shader, op); });
}

void SkRecorder::onClipRegion(const SkRegion& region, SkClipOp op) {
  SkCanvas::onClipRegion(region, op);
  this->record([region, op](SkCanvas* c, const SkM44&) { c->clipRegion(region, op); });
}
