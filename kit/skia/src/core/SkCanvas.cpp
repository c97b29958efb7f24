// Copyright Orvo Studio authors.
#include "include/core/SkCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "include/core/SkBitmap.h"
#include "include/core/SkImage.h"
#include "include/core/SkPicture.h"
#include "include/core/SkRegion.h"
#include "include/core/SkTextBlob.h"
#include "include/core/SkVertices.h"
#include "src/core/SkBlenderBase.h"
#include "src/core/SkColorFilterBase.h"
#include "src/core/SkGlyphRunMask.h"
#include "src/core/SkPixelIO.h"
#include "src/core/SkRasterClip.h"
#include "src/core/SkRasterDevice.h"
#include "src/core/SkStroke.h"
#include "src/effects/imagefilters/SkImageFilter_Base.h"
#include "src/image/SkSurface_Base.h"
#include "src/shaders/SkShaderBase.h"

struct SkCanvas::Layer {
  std::unique_ptr<SkRasterDevice> device;
  SkPaint paint;
  SkMatrix ctmAtSave;
};

struct SkCanvas::MCRec {
  SkM44 matrix;
  SkRasterClip clip;
  std::unique_ptr<Layer> layer;
  // Inside a layer that has no pixels (empty bounds): draws are dropped.
  bool noDraw = false;
};

namespace {

// A layer never needs to reach further than this beyond the visible clip,
// whatever a filter's reverse bounds claim (matrix filters can ask for
// unbounded input).
constexpr int kMaxLayerOutset = 4096;

bool PaintMayDraw(const SkPaint& paint) {
  return !paint.nothingToDraw();
}

}  // namespace

SkCanvas::SkCanvas() {
  this->init(nullptr);
}

SkCanvas::SkCanvas(int width, int height, const SkSurfaceProps* props) {
  fBaseSize = {std::max(width, 0), std::max(height, 0)};
  if (props)
    fProps = *props;
  this->init(nullptr);
}

SkCanvas::SkCanvas(const SkBitmap& bitmap) {
  SkPixmap pm = bitmap.pixmap();
  this->init(&pm);
}

SkCanvas::SkCanvas(const SkBitmap& bitmap, const SkSurfaceProps& props) : fProps(props) {
  SkPixmap pm = bitmap.pixmap();
  this->init(&pm);
}

SkCanvas::~SkCanvas() {
  // Unbalanced layers are drawn on destruction, as if restored.
  while (fMCStack.size() > 1)
    this->internalRestore();
}

std::unique_ptr<SkCanvas> SkCanvas::MakeRasterDirect(const SkImageInfo& info,
                                                     void* pixels,
                                                     size_t rowBytes,
                                                     const SkSurfaceProps* props) {
  if (!pixels || !SkPixelIOSupports(info.colorType()) || info.isEmpty() ||
      rowBytes < info.minRowBytes64()) {
    return nullptr;
  }
  SkBitmap bitmap;
  if (!bitmap.installPixels(info, pixels, rowBytes))
    return nullptr;
  auto canvas = std::make_unique<SkCanvas>(bitmap);
  if (props)
    canvas->fProps = *props;
  return canvas;
}

void SkCanvas::init(const SkPixmap* pixels) {
  auto rec = std::make_unique<MCRec>();
  if (pixels && pixels->addr() && SkPixelIOSupports(pixels->colorType())) {
    fBaseDevice = std::make_unique<SkRasterDevice>(*pixels, SkIPoint{0, 0});
    fBaseSize = pixels->dimensions();
    fBaseInfo = pixels->info();
  } else {
    fBaseInfo = SkImageInfo::MakeUnknown(fBaseSize.width(), fBaseSize.height());
  }
  rec->clip.setRect(SkIRect::MakeSize(fBaseSize));
  fMCStack.clear();
  fMCStack.push_back(std::move(rec));
}

void SkCanvas::setDevicelessBounds(const SkIRect& bounds) {
  fBaseSize = bounds.size();
  fBaseInfo = SkImageInfo::MakeUnknown(fBaseSize.width(), fBaseSize.height());
  this->top().clip.setRect(bounds);
}

void SkCanvas::replaceBasePixels(const SkPixmap& pixels) {
  if (fBaseDevice)
    fBaseDevice->replacePixels(pixels);
}

SkCanvas::MCRec& SkCanvas::top() {
  return *fMCStack.back();
}
const SkCanvas::MCRec& SkCanvas::top() const {
  return *fMCStack.back();
}

SkRasterDevice* SkCanvas::topDevice() const {
  for (size_t i = fMCStack.size(); i-- > 0;) {
    const MCRec& rec = *fMCStack[i];
    if (rec.noDraw)
      return nullptr;
    if (rec.layer)
      return rec.layer->device.get();
  }
  return fBaseDevice.get();
}

void SkCanvas::predrawNotify() {
  if (fSurfaceBase)
    fSurfaceBase->aboutToDraw();
}

SkImageInfo SkCanvas::imageInfo() const {
  return fBaseInfo;
}

bool SkCanvas::getProps(SkSurfaceProps* props) const {
  if (props)
    *props = fProps;
  return true;
}

SkISize SkCanvas::getBaseLayerSize() const {
  return fBaseSize;
}

SkSurface* SkCanvas::getSurface() const {
  return fSurfaceBase;
}

GrRecordingContext* SkCanvas::recordingContext() const {
  return nullptr;
}

bool SkCanvas::peekPixels(SkPixmap* pixmap) {
  if (!fBaseDevice)
    return false;
  if (pixmap)
    *pixmap = fBaseDevice->pixmap();
  return true;
}

bool SkCanvas::readPixels(const SkImageInfo& dstInfo,
                          void* dstPixels,
                          size_t dstRowBytes,
                          int srcX,
                          int srcY) {
  if (!fBaseDevice)
    return false;
  return fBaseDevice->pixmap().readPixels(dstInfo, dstPixels, dstRowBytes, srcX, srcY);
}

bool SkCanvas::readPixels(const SkPixmap& pixmap, int srcX, int srcY) {
  return this->readPixels(pixmap.info(), pixmap.writable_addr(), pixmap.rowBytes(), srcX, srcY);
}

bool SkCanvas::readPixels(const SkBitmap& bitmap, int srcX, int srcY) {
  return this->readPixels(bitmap.pixmap(), srcX, srcY);
}

bool SkCanvas::writePixels(const SkImageInfo& info,
                           const void* pixels,
                           size_t rowBytes,
                           int x,
                           int y) {
  if (!fBaseDevice || !pixels)
    return false;
  SkIRect target = SkIRect::MakeXYWH(x, y, info.width(), info.height());
  if (!target.intersect(SkIRect::MakeSize(fBaseSize)))
    return false;
  this->predrawNotify();
  SkPixmap src(info, pixels, rowBytes);
  SkPixmap dst;
  if (!fBaseDevice->pixmap().extractSubset(&dst, target))
    return false;
  return src.readPixels(dst, target.fLeft - x, target.fTop - y);
}

bool SkCanvas::writePixels(const SkBitmap& bitmap, int x, int y) {
  return this->writePixels(bitmap.info(), bitmap.getPixels(), bitmap.rowBytes(), x, y);
}

int SkCanvas::save() {
  int count = this->getSaveCount();
  this->willSave();
  this->internalSave();
  return count;
}

void SkCanvas::internalSave() {
  auto rec = std::make_unique<MCRec>();
  rec->matrix = this->top().matrix;
  rec->clip = this->top().clip;
  rec->noDraw = this->top().noDraw;
  fMCStack.push_back(std::move(rec));
}

int SkCanvas::saveLayer(const SkRect* bounds, const SkPaint* paint) {
  return this->saveLayer(SaveLayerRec(bounds, paint, 0));
}

int SkCanvas::saveLayerAlphaf(const SkRect* bounds, float alpha) {
  if (alpha >= 1)
    return this->saveLayer(bounds, nullptr);
  SkPaint paint;
  paint.setAlphaf(alpha);
  return this->saveLayer(bounds, &paint);
}

int SkCanvas::saveLayer(const SaveLayerRec& rec) {
  int count = this->getSaveCount();
  SaveLayerStrategy strategy = this->getSaveLayerStrategy(rec);
  this->internalSave();
  if (strategy == kFullLayer_SaveLayerStrategy)
    this->internalSaveLayer(rec);
  return count;
}

void SkCanvas::internalSaveLayer(const SaveLayerRec& rec) {
  MCRec& current = this->top();
  if (current.noDraw)
    return;
  SkRasterDevice* parent = this->topDevice();
  if (!parent)
    return;
  SkMatrix ctm = current.matrix.asM33();
  const SkImageFilter* filter = rec.fPaint ? rec.fPaint->getImageFilter() : nullptr;
  SkIRect clipBounds = current.clip.getBounds();
  SkIRect layerBounds = clipBounds;
  if (filter) {
    // The layer must hold every pixel the filter reads to produce the
    // visible output.
    layerBounds = filter->filterBounds(clipBounds, ctm, SkImageFilter::kReverse_MapDirection);
    SkIRect limit = clipBounds.makeOutset(kMaxLayerOutset, kMaxLayerOutset);
    if (!layerBounds.intersect(limit))
      layerBounds.setEmpty();
  }
  if (rec.fBounds) {
    SkIRect hint = ctm.mapRect(*rec.fBounds).roundOut();
    if (!layerBounds.intersect(hint))
      layerBounds.setEmpty();
  }
  auto layer = std::make_unique<Layer>();
  layer->ctmAtSave = ctm;
  if (rec.fPaint)
    layer->paint = *rec.fPaint;
  if (filter && layerBounds.isEmpty() && as_IFB(filter)->affectsTransparentBlack()) {
    // Filters that draw from nothing (shaders, colour filters that tint
    // transparency) still need a target covering the visible area.
    layerBounds = clipBounds;
  }
  if (!layerBounds.isEmpty())
    layer->device = SkRasterDevice::MakeLayer(layerBounds, fBaseInfo);
  if (!layer->device) {
    current.noDraw = true;
    current.clip.setEmpty();
    current.layer = std::move(layer);
    return;
  }
  SkRasterDevice* device = layer->device.get();
  if (rec.fSaveLayerFlags & kInitWithPrevious_SaveLayerFlag || rec.fBackdrop) {
    SkIRect copy = layerBounds;
    if (copy.intersect(parent->globalBounds())) {
      SkPixmap dst;
      if (device->pixmap().extractSubset(&dst,
                                         copy.makeOffset(-layerBounds.fLeft, -layerBounds.fTop))) {
        parent->pixmap().readPixels(dst, copy.fLeft - parent->origin().fX,
                                    copy.fTop - parent->origin().fY);
      }
    }
    if (rec.fBackdrop) {
      SkFilterResult source = SkFilterResult::Borrow(device->pixmap(), device->origin());
      SkFilterResult filtered =
          SkApplyImageFilter(rec.fBackdrop, source, ctm, layerBounds, fBaseInfo.refColorSpace());
      // The filtered backdrop replaces the layer's initial content.
      SkFilterResult copyOfFiltered = SkCropResult(filtered, layerBounds);
      device->pixmap().erase(SkColors::kTransparent);
      if (!copyOfFiltered.isEmpty()) {
        SkPixmap dst;
        SkIRect r = copyOfFiltered.bounds();
        if (device->pixmap().extractSubset(&dst,
                                           r.makeOffset(-layerBounds.fLeft, -layerBounds.fTop))) {
          copyOfFiltered.pixmap().readPixels(dst, 0, 0);
        }
      }
    }
  }
  if (filter) {
    current.clip.setRect(layerBounds);
  } else {
    current.clip.opIRect(layerBounds, SkClipOp::kIntersect);
  }
  current.layer = std::move(layer);
}

void SkCanvas::restore() {
  if (fMCStack.size() <= 1)
    return;  // Unbalanced restores are ignored.
  this->willRestore();
  this->internalRestore();
  this->didRestore();
}

void SkCanvas::internalRestore() {
  std::unique_ptr<MCRec> rec = std::move(fMCStack.back());
  fMCStack.pop_back();
  if (!rec->layer || !rec->layer->device)
    return;
  Layer& layer = *rec->layer;
  SkRasterDevice* parent = this->topDevice();
  if (!parent)
    return;
  this->predrawNotify();
  const MCRec& now = this->top();
  SkPaint paint = layer.paint;
  SkFilterResult source = SkFilterResult::Borrow(layer.device->pixmap(), layer.device->origin());
  if (const SkImageFilter* filter = paint.getImageFilter()) {
    SkFilterResult filtered = SkApplyImageFilter(filter, source, layer.ctmAtSave,
                                                 now.clip.getBounds(), fBaseInfo.refColorSpace());
    paint.setImageFilter(nullptr);
    if (!filtered.isEmpty())
      parent->drawSprite(filtered.pixmap(), filtered.origin(), paint, now.clip);
    return;
  }
  parent->drawSprite(source.pixmap(), source.origin(), paint, now.clip);
}

int SkCanvas::getSaveCount() const {
  return static_cast<int>(fMCStack.size());
}

void SkCanvas::restoreToCount(int count) {
  if (count < 1)
    count = 1;
  while (this->getSaveCount() > count)
    this->restore();
}

void SkCanvas::translate(SkScalar dx, SkScalar dy) {
  if (dx == 0 && dy == 0)
    return;
  this->top().matrix.preTranslate(dx, dy);
  this->didTranslate(dx, dy);
}

void SkCanvas::scale(SkScalar sx, SkScalar sy) {
  if (sx == 1 && sy == 1)
    return;
  this->top().matrix.preScale(sx, sy);
  this->didScale(sx, sy);
}

void SkCanvas::rotate(SkScalar degrees) {
  this->concat(SkMatrix::RotateDeg(degrees));
}

void SkCanvas::rotate(SkScalar degrees, SkScalar px, SkScalar py) {
  SkMatrix m;
  m.setRotate(degrees, px, py);
  this->concat(m);
}

void SkCanvas::skew(SkScalar sx, SkScalar sy) {
  this->concat(SkMatrix::Skew(sx, sy));
}

void SkCanvas::concat(const SkMatrix& matrix) {
  if (matrix.isIdentity())
    return;
  this->concat(SkM44(matrix));
}

void SkCanvas::concat(const SkM44& m) {
  this->top().matrix.preConcat(m);
  this->didConcat44(m);
}

void SkCanvas::setMatrix(const SkM44& m) {
  this->top().matrix = m;
  this->didSetM44(m);
}

void SkCanvas::setMatrix(const SkMatrix& matrix) {
  this->setMatrix(SkM44(matrix));
}

void SkCanvas::resetMatrix() {
  this->setMatrix(SkM44());
}

SkM44 SkCanvas::getLocalToDevice() const {
  return this->top().matrix;
}

void SkCanvas::clipRect(const SkRect& rect, SkClipOp op, bool doAntiAlias) {
  this->onClipRect(rect.makeSorted(), op, doAntiAlias ? kSoft_ClipEdgeStyle : kHard_ClipEdgeStyle);
}

void SkCanvas::clipRRect(const SkRRect& rrect, SkClipOp op, bool doAntiAlias) {
  ClipEdgeStyle style = doAntiAlias ? kSoft_ClipEdgeStyle : kHard_ClipEdgeStyle;
  if (rrect.isRect()) {
    this->onClipRect(rrect.getBounds(), op, style);
  } else {
    this->onClipRRect(rrect, op, style);
  }
}

void SkCanvas::clipPath(const SkPath& path, SkClipOp op, bool doAntiAlias) {
  ClipEdgeStyle style = doAntiAlias ? kSoft_ClipEdgeStyle : kHard_ClipEdgeStyle;
  SkRect r;
  bool closed = false;
  if (!path.isInverseFillType() && path.isRect(&r, &closed) && closed) {
    this->onClipRect(r, op, style);
    return;
  }
  this->onClipPath(path, op, style);
}

void SkCanvas::clipShader(sk_sp<SkShader> shader, SkClipOp op) {
  if (shader)
    this->onClipShader(std::move(shader), op);
}

void SkCanvas::clipRegion(const SkRegion& rgn, SkClipOp op) {
  this->onClipRegion(rgn, op);
}

void SkCanvas::onClipRect(const SkRect& rect, SkClipOp op, ClipEdgeStyle style) {
  MCRec& rec = this->top();
  SkMatrix m = rec.matrix.asM33();
  if (m.rectStaysRect()) {
    if (!fBaseDevice) {
      // Without pixels only the bounds are tracked.
      if (op == SkClipOp::kIntersect)
        rec.clip.opIRect(m.mapRect(rect).roundOut(), op);
      return;
    }
    rec.clip.opRect(m.mapRect(rect), op, style == kSoft_ClipEdgeStyle);
    return;
  }
  this->internalClipPath(SkPath::Rect(rect), op, style);
}

void SkCanvas::onClipRRect(const SkRRect& rrect, SkClipOp op, ClipEdgeStyle style) {
  this->internalClipPath(SkPath::RRect(rrect), op, style);
}

void SkCanvas::onClipPath(const SkPath& path, SkClipOp op, ClipEdgeStyle style) {
  this->internalClipPath(path, op, style);
}

void SkCanvas::internalClipPath(const SkPath& path, SkClipOp op, ClipEdgeStyle style) {
  MCRec& rec = this->top();
  SkPath devPath = path.makeTransform(rec.matrix.asM33());
  if (!fBaseDevice) {
    if (op == SkClipOp::kIntersect && !devPath.isInverseFillType()) {
      rec.clip.opIRect(devPath.getBounds().roundOut(), op);
    }
    return;
  }
  rec.clip.opPath(devPath, op, style == kSoft_ClipEdgeStyle);
}

void SkCanvas::onClipShader(sk_sp<SkShader> shader, SkClipOp op) {
  MCRec& rec = this->top();
  if (!fBaseDevice || rec.clip.isEmpty())
    return;
  const SkIRect& bounds = rec.clip.getBounds();
  SkShaderContextRec contextRec;
  contextRec.fMatrix = rec.matrix.asM33();
  std::unique_ptr<SkShaderContext> context = as_SB(shader)->makeContext(contextRec);
  SkCoverageMask coverage(bounds);
  if (context) {
    std::vector<SkPMColor4f> row(static_cast<size_t>(bounds.width()));
    for (int y = bounds.fTop; y < bounds.fBottom; ++y) {
      context->shadeSpan(bounds.fLeft, y, row.data(), bounds.width());
      uint8_t* out = coverage.row(y);
      for (int i = 0; i < bounds.width(); ++i) {
        out[i] = static_cast<uint8_t>(std::clamp(row[static_cast<size_t>(i)].fA, 0.0f, 1.0f) * 255 +
                                      0.5f);
      }
    }
  }
  rec.clip.opMask(coverage, op);
}

void SkCanvas::onClipRegion(const SkRegion& rgn, SkClipOp op) {
  SkPath path;
  for (SkRegion::Iterator it(rgn); !it.done(); it.next())
    path.addRect(SkRect::Make(it.rect()));
  MCRec& rec = this->top();
  if (!fBaseDevice) {
    if (op == SkClipOp::kIntersect)
      rec.clip.opIRect(rgn.getBounds(), op);
    return;
  }
  // Regions are in device space already.
  rec.clip.opPath(path, op, false);
}

bool SkCanvas::quickReject(const SkRect& rect) const {
  const SkIRect& clip = this->top().clip.getBounds();
  if (clip.isEmpty() || !rect.isFinite())
    return true;
  SkRect dev = this->top().matrix.asM33().mapRect(rect);
  // One pixel of slack for anti-aliased edges.
  return !SkRect::Intersects(dev.makeOutset(1, 1), SkRect::Make(clip));
}

bool SkCanvas::quickReject(const SkPath& path) const {
  return path.isEmpty() ? !path.isInverseFillType() : this->quickReject(path.getBounds());
}

SkRect SkCanvas::getLocalClipBounds() const {
  SkIRect dev = this->getDeviceClipBounds();
  if (dev.isEmpty())
    return SkRect::MakeEmpty();
  SkMatrix inverse;
  if (!this->top().matrix.asM33().invert(&inverse))
    return SkRect::MakeEmpty();
  return inverse.mapRect(SkRect::Make(dev).makeOutset(1, 1));
}

SkIRect SkCanvas::getDeviceClipBounds() const {
  SkIRect b = this->top().clip.getBounds();
  return b.isEmpty() ? SkIRect::MakeEmpty() : b;
}

bool SkCanvas::isClipEmpty() const {
  return this->top().clip.isEmpty();
}

bool SkCanvas::isClipRect() const {
  return !this->top().clip.isEmpty() && this->top().clip.isRect();
}

bool SkCanvas::beginImageFilterLayer(const SkPaint& paint,
                                     const SkRect* localBounds,
                                     SkPaint* inner) {
  *inner = paint;
  if (!paint.getImageFilter())
    return false;
  // The draw goes into a layer with the plain paint; the filter and the
  // blender apply when the layer is restored.
  SkPaint restorePaint;
  restorePaint.setImageFilter(paint.refImageFilter());
  restorePaint.setBlender(paint.refBlender());
  inner->setImageFilter(nullptr);
  inner->setBlender(nullptr);
  SkRect bounds;
  const SkRect* boundsPtr = nullptr;
  if (localBounds) {
    bounds = paint.getStyle() == SkPaint::kFill_Style ? *localBounds
                                                      : SkStrokeBoundsOutset(*localBounds, paint);
    boundsPtr = &bounds;
  }
  this->internalSave();
  this->internalSaveLayer(SaveLayerRec(boundsPtr, &restorePaint, 0));
  return true;
}

void SkCanvas::drawColor(const SkColor4f& color, SkBlendMode mode) {
  SkPaint paint;
  paint.setColor(color);
  paint.setBlendMode(mode);
  this->drawPaint(paint);
}

void SkCanvas::drawPaint(const SkPaint& paint) {
  this->onDrawPaint(paint);
}

void SkCanvas::drawPoints(PointMode mode, size_t count, const SkPoint pts[], const SkPaint& paint) {
  this->onDrawPoints(mode, count, pts, paint);
}

void SkCanvas::drawPoint(SkScalar x, SkScalar y, const SkPaint& paint) {
  SkPoint p = {x, y};
  this->drawPoints(kPoints_PointMode, 1, &p, paint);
}

void SkCanvas::drawLine(SkScalar x0, SkScalar y0, SkScalar x1, SkScalar y1, const SkPaint& paint) {
  SkPoint pts[2] = {{x0, y0}, {x1, y1}};
  this->drawPoints(kLines_PointMode, 2, pts, paint);
}

void SkCanvas::drawRect(const SkRect& rect, const SkPaint& paint) {
  this->onDrawRect(rect.makeSorted(), paint);
}

void SkCanvas::drawRegion(const SkRegion& region, const SkPaint& paint) {
  this->onDrawRegion(region, paint);
}

void SkCanvas::drawOval(const SkRect& oval, const SkPaint& paint) {
  this->onDrawOval(oval.makeSorted(), paint);
}

void SkCanvas::drawRRect(const SkRRect& rrect, const SkPaint& paint) {
  this->onDrawRRect(rrect, paint);
}

void SkCanvas::drawDRRect(const SkRRect& outer, const SkRRect& inner, const SkPaint& paint) {
  if (outer.isEmpty())
    return;
  if (inner.isEmpty()) {
    this->drawRRect(outer, paint);
    return;
  }
  if (!outer.getBounds().contains(inner.getBounds()))
    return;
  this->onDrawDRRect(outer, inner, paint);
}

void SkCanvas::drawCircle(SkScalar cx, SkScalar cy, SkScalar radius, const SkPaint& paint) {
  if (radius < 0)
    radius = 0;
  this->drawOval(SkRect::MakeLTRB(cx - radius, cy - radius, cx + radius, cy + radius), paint);
}

void SkCanvas::drawArc(const SkRect& oval,
                       SkScalar startAngle,
                       SkScalar sweepAngle,
                       bool useCenter,
                       const SkPaint& paint) {
  if (oval.isEmpty() || sweepAngle == 0)
    return;
  this->onDrawArc(oval, startAngle, sweepAngle, useCenter, paint);
}

void SkCanvas::drawRoundRect(const SkRect& rect, SkScalar rx, SkScalar ry, const SkPaint& paint) {
  if (rx > 0 && ry > 0) {
    this->drawRRect(SkRRect::MakeRectXY(rect, rx, ry), paint);
  } else {
    this->drawRect(rect, paint);
  }
}

void SkCanvas::drawPath(const SkPath& path, const SkPaint& paint) {
  this->onDrawPath(path, paint);
}

void SkCanvas::drawImage(const SkImage* image,
                         SkScalar x,
                         SkScalar y,
                         const SkSamplingOptions& sampling,
                         const SkPaint* paint) {
  if (!image)
    return;
  this->onDrawImage2(image, x, y, sampling, paint);
}

void SkCanvas::drawImageRect(const SkImage* image,
                             const SkRect& src,
                             const SkRect& dst,
                             const SkSamplingOptions& sampling,
                             const SkPaint* paint,
                             SrcRectConstraint constraint) {
  if (!image || dst.isEmpty() || src.isEmpty() || !dst.isFinite() || !src.isFinite())
    return;
  this->onDrawImageRect2(image, src, dst, sampling, paint, constraint);
}

void SkCanvas::drawImageRect(const SkImage* image,
                             const SkRect& dst,
                             const SkSamplingOptions& sampling,
                             const SkPaint* paint) {
  if (!image)
    return;
  this->drawImageRect(image, SkRect::Make(image->bounds()), dst, sampling, paint,
                      kFast_SrcRectConstraint);
}

void SkCanvas::drawTextBlob(const SkTextBlob* blob, SkScalar x, SkScalar y, const SkPaint& paint) {
  if (!blob || !std::isfinite(x) || !std::isfinite(y))
    return;
  this->onDrawTextBlob(blob, x, y, paint);
}

void SkCanvas::drawPicture(const SkPicture* picture, const SkMatrix* matrix, const SkPaint* paint) {
  if (!picture)
    return;
  if (matrix && matrix->isIdentity())
    matrix = nullptr;
  this->onDrawPicture(picture, matrix, paint);
}

void SkCanvas::drawVertices(const SkVertices* vertices, SkBlendMode mode, const SkPaint& paint) {
  if (!vertices)
    return;
  this->onDrawVerticesObject(vertices, mode, paint);
}

void SkCanvas::onDiscard() {}

void SkCanvas::onDrawPaint(const SkPaint& paint) {
  SkRasterDevice* device = this->topDevice();
  if (!device || !PaintMayDraw(paint))
    return;
  this->predrawNotify();
  SkPaint p;
  bool layer = this->beginImageFilterLayer(paint, nullptr, &p);
  this->topDevice()->drawPaint(p, this->top().matrix.asM33(), this->top().clip);
  if (layer)
    this->internalRestore();
}

void SkCanvas::onDrawRect(const SkRect& rect, const SkPaint& paint) {
  SkRasterDevice* device = this->topDevice();
  if (!device || !PaintMayDraw(paint) || !rect.isFinite())
    return;
  this->predrawNotify();
  SkPaint p;
  bool layer = this->beginImageFilterLayer(paint, &rect, &p);
  if (SkRasterDevice* d = this->topDevice())
    d->drawRect(rect, p, this->top().matrix.asM33(), this->top().clip);
  if (layer)
    this->internalRestore();
}

void SkCanvas::onDrawRRect(const SkRRect& rrect, const SkPaint& paint) {
  if (rrect.isRect()) {
    this->onDrawRect(rrect.getBounds(), paint);
    return;
  }
  this->onDrawPath(SkPath::RRect(rrect), paint);
}

void SkCanvas::onDrawDRRect(const SkRRect& outer, const SkRRect& inner, const SkPaint& paint) {
  SkPath path = SkPath::RRect(outer);
  path.addRRect(inner, SkPathDirection::kCCW);
  path.setFillType(SkPathFillType::kEvenOdd);
  this->onDrawPath(path, paint);
}

void SkCanvas::onDrawOval(const SkRect& rect, const SkPaint& paint) {
  this->onDrawPath(SkPath::Oval(rect), paint);
}

void SkCanvas::onDrawArc(const SkRect& oval,
                         SkScalar startAngle,
                         SkScalar sweepAngle,
                         bool useCenter,
                         const SkPaint& paint) {
  SkPath path;
  if (useCenter)
    path.moveTo(oval.center());
  path.arcTo(oval, startAngle, sweepAngle, !useCenter);
  if (useCenter)
    path.close();
  this->onDrawPath(path, paint);
}

void SkCanvas::onDrawPath(const SkPath& path, const SkPaint& paint) {
  SkRasterDevice* device = this->topDevice();
  if (!device || !PaintMayDraw(paint) || !path.isFinite())
    return;
  if (path.isEmpty() && !path.isInverseFillType())
    return;
  this->predrawNotify();
  SkPaint p;
  SkRect bounds = path.getBounds();
  bool layer = this->beginImageFilterLayer(paint, path.isInverseFillType() ? nullptr : &bounds, &p);
  if (SkRasterDevice* d = this->topDevice())
    d->drawPath(path, p, this->top().matrix.asM33(), this->top().clip);
  if (layer)
    this->internalRestore();
}

void SkCanvas::onDrawRegion(const SkRegion& region, const SkPaint& paint) {
  SkPath path;
  for (SkRegion::Iterator it(region); !it.done(); it.next())
    path.addRect(SkRect::Make(it.rect()));
  this->onDrawPath(path, paint);
}

void SkCanvas::onDrawPoints(PointMode mode,
                            size_t count,
                            const SkPoint pts[],
                            const SkPaint& paint) {
  SkRasterDevice* device = this->topDevice();
  if (!device || !PaintMayDraw(paint) || count == 0)
    return;
  this->predrawNotify();
  SkPaint p;
  SkRect bounds;
  bounds.setBounds(pts, static_cast<int>(std::min<size_t>(count, INT32_MAX)));
  bool layer = this->beginImageFilterLayer(paint, &bounds, &p);
  SkRasterDevice::PointMode deviceMode =
      mode == kPoints_PointMode  ? SkRasterDevice::PointMode::kPoints
      : mode == kLines_PointMode ? SkRasterDevice::PointMode::kLines
                                 : SkRasterDevice::PointMode::kPolygon;
  if (SkRasterDevice* d = this->topDevice()) {
    d->drawPoints(deviceMode, count, pts, p, this->top().matrix.asM33(), this->top().clip);
  }
  if (layer)
    this->internalRestore();
}

void SkCanvas::onDrawImage2(const SkImage* image,
                            SkScalar dx,
                            SkScalar dy,
                            const SkSamplingOptions& sampling,
                            const SkPaint* paint) {
  SkRect src = SkRect::Make(image->bounds());
  this->onDrawImageRect2(image, src, src.makeOffset(dx, dy), sampling, paint,
                         kFast_SrcRectConstraint);
}

void SkCanvas::onDrawImageRect2(const SkImage* image,
                                const SkRect& src,
                                const SkRect& dst,
                                const SkSamplingOptions& sampling,
                                const SkPaint* paint,
                                SrcRectConstraint constraint) {
  SkRasterDevice* device = this->topDevice();
  if (!device)
    return;
  SkPaint base = paint ? *paint : SkPaint();
  if (!PaintMayDraw(base))
    return;
  this->predrawNotify();
  SkPaint p;
  bool layer = this->beginImageFilterLayer(base, &dst, &p);
  if (SkRasterDevice* d = this->topDevice()) {
    d->drawImageRect(image, src, dst, sampling, p, constraint == kStrict_SrcRectConstraint,
                     this->top().matrix.asM33(), this->top().clip);
  }
  if (layer)
    this->internalRestore();
}

void SkCanvas::drawGlyphPath(const SkPath& localPath, const SkPaint& paintIn, bool antiAlias) {
  SkPaint paint = paintIn;
  paint.setAntiAlias(antiAlias);
  this->onDrawPath(localPath, paint);
}

void SkCanvas::onDrawTextBlob(const SkTextBlob* blob,
                              SkScalar x,
                              SkScalar y,
                              const SkPaint& paint) {
  if (!this->topDevice() || !PaintMayDraw(paint))
    return;
  if (paint.getStyle() == SkPaint::kFill_Style &&
      SkCanUseGlyphMasks(*blob, this->top().matrix.asM33())) {
    // Filled text comes from cached glyph masks.
    this->predrawNotify();
    SkPaint p;
    SkRect bounds = blob->bounds().makeOffset(x, y);
    bool layer = this->beginImageFilterLayer(paint, &bounds, &p);
    if (SkRasterDevice* d = this->topDevice()) {
      const SkMatrix ctm = this->top().matrix.asM33();
      SkCoverageMask mask = SkMakeGlyphRunMask(*blob, x, y, ctm, this->top().clip.getBounds());
      if (!mask.isEmpty())
        d->drawMask(mask, p, ctm, this->top().clip);
    }
    if (layer)
      this->internalRestore();
    return;
  }
  // Stroked, huge or perspective text: the outlines as paths. Runs with the
  // same edging are drawn as one path, so overlapping glyphs of a run do not
  // blend twice.
  SkPath aliased, smooth;
  for (const SkTextBlob::Run& run : blob->runs()) {
    SkMatrix m = run.font.glyphMatrix();
    SkPath& target = run.font.getEdging() == SkFont::Edging::kAlias ? aliased : smooth;
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
      SkPath glyph = run.font.getTypeface()->glyphPath(run.glyphs[i]);
      if (glyph.isEmpty())
        continue;
      SkMatrix place = m;
      place.postTranslate(run.positions[i].fX + x, run.positions[i].fY + y);
      target.addPath(glyph, place);
    }
  }
  if (!aliased.isEmpty())
    this->drawGlyphPath(aliased, paint, false);
  if (!smooth.isEmpty())
    this->drawGlyphPath(smooth, paint, true);
}

void SkCanvas::drawSimpleText(const void* text,
                              size_t byteLength,
                              SkTextEncoding encoding,
                              SkScalar x,
                              SkScalar y,
                              const SkFont& font,
                              const SkPaint& paint) {
  sk_sp<SkTextBlob> blob = SkTextBlob::MakeFromText(text, byteLength, font, encoding);
  if (blob)
    this->drawTextBlob(blob.get(), x, y, paint);
}

void SkCanvas::drawString(const char str[],
                          SkScalar x,
                          SkScalar y,
                          const SkFont& font,
                          const SkPaint& paint) {
  if (str)
    this->drawSimpleText(str, std::strlen(str), SkTextEncoding::kUTF8, x, y, font, paint);
}

void SkCanvas::drawGlyphs(int count,
                          const SkGlyphID glyphs[],
                          const SkPoint positions[],
                          SkPoint origin,
                          const SkFont& font,
                          const SkPaint& paint) {
  if (count <= 0)
    return;
  SkTextBlobBuilder builder;
  const auto& buffer = builder.allocRunPos(font, count);
  std::memcpy(buffer.glyphs, glyphs, static_cast<size_t>(count) * sizeof(SkGlyphID));
  std::memcpy(buffer.pos, positions, static_cast<size_t>(count) * sizeof(SkPoint));
  sk_sp<SkTextBlob> blob = builder.make();
  if (blob)
    this->drawTextBlob(blob.get(), origin.fX, origin.fY, paint);
}

void SkCanvas::onDrawPicture(const SkPicture* picture,
                             const SkMatrix* matrix,
                             const SkPaint* paint) {
  SkRect bounds = picture->cullRect();
  if (!paint || !paint->getImageFilter()) {
    SkRect test = bounds;
    if (matrix)
      test = matrix->mapRect(test);
    if (this->quickReject(test))
      return;
  }
  int count = this->getSaveCount();
  if (paint) {
    SkRect layerBounds = matrix ? matrix->mapRect(bounds) : bounds;
    this->saveLayer(&layerBounds, paint);
  } else {
    this->save();
  }
  if (matrix)
    this->concat(*matrix);
  picture->playback(this);
  this->restoreToCount(count);
}

void SkCanvas::onDrawVerticesObject(const SkVertices* vertices,
                                    SkBlendMode mode,
                                    const SkPaint& paint) {
  SkRasterDevice* device = this->topDevice();
  if (!device || !PaintMayDraw(paint))
    return;
  this->predrawNotify();
  SkPaint p;
  SkRect bounds = vertices->bounds();
  bool layer = this->beginImageFilterLayer(paint, &bounds, &p);
  sk_sp<SkBlender> blender = SkBlender::Mode(mode);
  if (SkRasterDevice* d = this->topDevice()) {
    d->drawVertices(vertices, blender.get(), p, this->top().matrix.asM33(), this->top().clip);
  }
  if (layer)
    this->internalRestore();
}
