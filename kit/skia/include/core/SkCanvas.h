// Copyright Orvo Studio authors.
#ifndef SkCanvas_DEFINED
#define SkCanvas_DEFINED

// The drawing interface: a stack of saved states (matrix, clip, layers) and
// drawing calls that render through the current state. A raster canvas
// draws into pixels; a recording canvas (SkPictureRecorder) and the canvas
// of a texture surface record the calls instead (their protected onDraw...
// overrides). Results follow the kit's raster rules: pixel centres for
// aliased edges, area coverage for anti-aliased ones, premultiplied
// blending.
// Threading: one thread at a time. Ownership: a canvas borrows its pixels
// from its surface or bitmap, which must outlive it.

#include <memory>
#include <vector>

#include "include/core/SkBlendMode.h"
#include "include/core/SkClipOp.h"
#include "include/core/SkColor.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkM44.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkRRect.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkSurfaceProps.h"

class GrRecordingContext;
class SkBitmap;
class SkImage;
class SkPicture;
class SkRasterDevice;
class SkRegion;
class SkSurface;
class SkSurface_Base;
class SkTextBlob;
class SkVertices;
class SkFont;
class SkRasterClip;

enum class SkTextEncoding;

class SK_API SkCanvas {
 public:
  // Draws into the bitmap's pixels (which must outlive the canvas).
  explicit SkCanvas(const SkBitmap& bitmap);
  SkCanvas(const SkBitmap& bitmap, const SkSurfaceProps& props);
  // A canvas without pixels: it tracks state and bounds only (recorders).
  SkCanvas(int width, int height, const SkSurfaceProps* props = nullptr);
  SkCanvas();
  virtual ~SkCanvas();
  SkCanvas(const SkCanvas&) = delete;
  SkCanvas& operator=(const SkCanvas&) = delete;

  static std::unique_ptr<SkCanvas> MakeRasterDirect(const SkImageInfo& info,
                                                    void* pixels,
                                                    size_t rowBytes,
                                                    const SkSurfaceProps* props = nullptr);
  static std::unique_ptr<SkCanvas> MakeRasterDirectN32(int width,
                                                       int height,
                                                       SkPMColor* pixels,
                                                       size_t rowBytes) {
    return MakeRasterDirect(SkImageInfo::MakeN32Premul(width, height), pixels, rowBytes);
  }

  SkImageInfo imageInfo() const;
  bool getProps(SkSurfaceProps* props) const;
  SkSurfaceProps getBaseProps() const { return fProps; }
  SkISize getBaseLayerSize() const;
  SkSurface* getSurface() const;
  virtual GrRecordingContext* recordingContext() const;
  // The pixels of the base layer when they are addressable.
  bool peekPixels(SkPixmap* pixmap);
  bool readPixels(const SkImageInfo& dstInfo,
                  void* dstPixels,
                  size_t dstRowBytes,
                  int srcX,
                  int srcY);
  bool readPixels(const SkPixmap& pixmap, int srcX, int srcY);
  bool readPixels(const SkBitmap& bitmap, int srcX, int srcY);
  // Copies pixels into the base layer at (x, y), converting formats; the
  // matrix and clip are ignored. False when nothing is written.
  bool writePixels(const SkImageInfo& info, const void* pixels, size_t rowBytes, int x, int y);
  bool writePixels(const SkBitmap& bitmap, int x, int y);

  int save();
  int saveLayer(const SkRect* bounds, const SkPaint* paint);
  int saveLayer(const SkRect& bounds, const SkPaint* paint) {
    return this->saveLayer(&bounds, paint);
  }
  int saveLayerAlphaf(const SkRect* bounds, float alpha);
  int saveLayerAlpha(const SkRect* bounds, U8CPU alpha) {
    return this->saveLayerAlphaf(bounds, alpha * (1.0f / 255));
  }

  enum SaveLayerFlagsSet {
    kPreserveLCDText_SaveLayerFlag = 1 << 1,
    kInitWithPrevious_SaveLayerFlag = 1 << 2,
    kF16ColorType = 1 << 4,
  };
  using SaveLayerFlags = uint32_t;

  struct SaveLayerRec {
    SaveLayerRec() = default;
    SaveLayerRec(const SkRect* bounds, const SkPaint* paint, SaveLayerFlags flags = 0)
        : fBounds(bounds), fPaint(paint), fSaveLayerFlags(flags) {}
    SaveLayerRec(const SkRect* bounds,
                 const SkPaint* paint,
                 const SkImageFilter* backdrop,
                 SaveLayerFlags flags)
        : fBounds(bounds), fPaint(paint), fBackdrop(backdrop), fSaveLayerFlags(flags) {}
    const SkRect* fBounds = nullptr;
    const SkPaint* fPaint = nullptr;
    const SkImageFilter* fBackdrop = nullptr;
    SaveLayerFlags fSaveLayerFlags = 0;
  };
  int saveLayer(const SaveLayerRec& layerRec);

  void restore();
  int getSaveCount() const;
  void restoreToCount(int saveCount);

  void translate(SkScalar dx, SkScalar dy);
  void scale(SkScalar sx, SkScalar sy);
  void rotate(SkScalar degrees);
  void rotate(SkScalar degrees, SkScalar px, SkScalar py);
  void skew(SkScalar sx, SkScalar sy);
  void concat(const SkMatrix& matrix);
  void concat(const SkM44& matrix);
  void setMatrix(const SkM44& matrix);
  void setMatrix(const SkMatrix& matrix);
  void resetMatrix();
  SkM44 getLocalToDevice() const;
  SkMatrix getLocalToDeviceAs3x3() const { return this->getLocalToDevice().asM33(); }
  SkMatrix getTotalMatrix() const { return this->getLocalToDeviceAs3x3(); }

  void clipRect(const SkRect& rect, SkClipOp op, bool doAntiAlias);
  void clipRect(const SkRect& rect, SkClipOp op) { this->clipRect(rect, op, false); }
  void clipRect(const SkRect& rect, bool doAntiAlias = false) {
    this->clipRect(rect, SkClipOp::kIntersect, doAntiAlias);
  }
  void clipIRect(const SkIRect& irect, SkClipOp op = SkClipOp::kIntersect) {
    this->clipRect(SkRect::Make(irect), op, false);
  }
  void clipRRect(const SkRRect& rrect, SkClipOp op, bool doAntiAlias);
  void clipRRect(const SkRRect& rrect, SkClipOp op) { this->clipRRect(rrect, op, false); }
  void clipRRect(const SkRRect& rrect, bool doAntiAlias = false) {
    this->clipRRect(rrect, SkClipOp::kIntersect, doAntiAlias);
  }
  void clipPath(const SkPath& path, SkClipOp op, bool doAntiAlias);
  void clipPath(const SkPath& path, SkClipOp op) { this->clipPath(path, op, false); }
  void clipPath(const SkPath& path, bool doAntiAlias = false) {
    this->clipPath(path, SkClipOp::kIntersect, doAntiAlias);
  }
  // Multiplies the clip coverage by the shader's alpha.
  void clipShader(sk_sp<SkShader> shader, SkClipOp op = SkClipOp::kIntersect);
  void clipRegion(const SkRegion& deviceRgn, SkClipOp op = SkClipOp::kIntersect);
  bool quickReject(const SkRect& rect) const;
  bool quickReject(const SkPath& path) const;
  SkRect getLocalClipBounds() const;
  bool getLocalClipBounds(SkRect* bounds) const {
    *bounds = this->getLocalClipBounds();
    return !bounds->isEmpty();
  }
  SkIRect getDeviceClipBounds() const;
  bool getDeviceClipBounds(SkIRect* bounds) const {
    *bounds = this->getDeviceClipBounds();
    return !bounds->isEmpty();
  }
  bool isClipEmpty() const;
  bool isClipRect() const;

  void drawColor(SkColor color, SkBlendMode mode = SkBlendMode::kSrcOver) {
    this->drawColor(SkColor4f::FromColor(color), mode);
  }
  void drawColor(const SkColor4f& color, SkBlendMode mode = SkBlendMode::kSrcOver);
  void clear(SkColor color) { this->clear(SkColor4f::FromColor(color)); }
  void clear(const SkColor4f& color) { this->drawColor(color, SkBlendMode::kSrc); }
  void discard() { this->onDiscard(); }
  void drawPaint(const SkPaint& paint);

  enum PointMode {
    kPoints_PointMode,
    kLines_PointMode,
    kPolygon_PointMode,
  };
  void drawPoints(PointMode mode, size_t count, const SkPoint pts[], const SkPaint& paint);
  void drawPoint(SkScalar x, SkScalar y, const SkPaint& paint);
  void drawPoint(SkPoint p, const SkPaint& paint) { this->drawPoint(p.x(), p.y(), paint); }
  void drawLine(SkScalar x0, SkScalar y0, SkScalar x1, SkScalar y1, const SkPaint& paint);
  void drawLine(SkPoint p0, SkPoint p1, const SkPaint& paint) {
    this->drawLine(p0.x(), p0.y(), p1.x(), p1.y(), paint);
  }
  void drawRect(const SkRect& rect, const SkPaint& paint);
  void drawIRect(const SkIRect& rect, const SkPaint& paint) {
    this->drawRect(SkRect::Make(rect), paint);
  }
  void drawRegion(const SkRegion& region, const SkPaint& paint);
  void drawOval(const SkRect& oval, const SkPaint& paint);
  void drawRRect(const SkRRect& rrect, const SkPaint& paint);
  void drawDRRect(const SkRRect& outer, const SkRRect& inner, const SkPaint& paint);
  void drawCircle(SkScalar cx, SkScalar cy, SkScalar radius, const SkPaint& paint);
  void drawCircle(SkPoint center, SkScalar radius, const SkPaint& paint) {
    this->drawCircle(center.x(), center.y(), radius, paint);
  }
  void drawArc(const SkRect& oval,
               SkScalar startAngle,
               SkScalar sweepAngle,
               bool useCenter,
               const SkPaint& paint);
  void drawRoundRect(const SkRect& rect, SkScalar rx, SkScalar ry, const SkPaint& paint);
  void drawPath(const SkPath& path, const SkPaint& paint);

  void drawImage(const SkImage* image, SkScalar left, SkScalar top) {
    this->drawImage(image, left, top, SkSamplingOptions(), nullptr);
  }
  void drawImage(const SkImage* image,
                 SkScalar x,
                 SkScalar y,
                 const SkSamplingOptions& sampling,
                 const SkPaint* paint = nullptr);
  void drawImage(const sk_sp<SkImage>& image,
                 SkScalar x,
                 SkScalar y,
                 const SkSamplingOptions& sampling,
                 const SkPaint* paint = nullptr) {
    this->drawImage(image.get(), x, y, sampling, paint);
  }
  void drawImage(const sk_sp<SkImage>& image, SkScalar left, SkScalar top) {
    this->drawImage(image.get(), left, top, SkSamplingOptions(), nullptr);
  }

  enum SrcRectConstraint {
    kStrict_SrcRectConstraint,  // sample only inside src
    kFast_SrcRectConstraint,    // sample anywhere in the image
  };
  void drawImageRect(const SkImage* image,
                     const SkRect& src,
                     const SkRect& dst,
                     const SkSamplingOptions& sampling,
                     const SkPaint* paint,
                     SrcRectConstraint constraint);
  void drawImageRect(const SkImage* image,
                     const SkRect& dst,
                     const SkSamplingOptions& sampling,
                     const SkPaint* paint = nullptr);
  void drawImageRect(const sk_sp<SkImage>& image,
                     const SkRect& src,
                     const SkRect& dst,
                     const SkSamplingOptions& sampling,
                     const SkPaint* paint,
                     SrcRectConstraint constraint) {
    this->drawImageRect(image.get(), src, dst, sampling, paint, constraint);
  }
  void drawImageRect(const sk_sp<SkImage>& image,
                     const SkRect& dst,
                     const SkSamplingOptions& sampling,
                     const SkPaint* paint = nullptr) {
    this->drawImageRect(image.get(), dst, sampling, paint);
  }

  void drawTextBlob(const SkTextBlob* blob, SkScalar x, SkScalar y, const SkPaint& paint);
  void drawTextBlob(const sk_sp<SkTextBlob>& blob, SkScalar x, SkScalar y, const SkPaint& paint) {
    this->drawTextBlob(blob.get(), x, y, paint);
  }
  void drawSimpleText(const void* text,
                      size_t byteLength,
                      SkTextEncoding encoding,
                      SkScalar x,
                      SkScalar y,
                      const SkFont& font,
                      const SkPaint& paint);
  void drawString(const char str[],
                  SkScalar x,
                  SkScalar y,
                  const SkFont& font,
                  const SkPaint& paint);
  void drawGlyphs(int count,
                  const SkGlyphID glyphs[],
                  const SkPoint positions[],
                  SkPoint origin,
                  const SkFont& font,
                  const SkPaint& paint);

  void drawPicture(const SkPicture* picture) { this->drawPicture(picture, nullptr, nullptr); }
  void drawPicture(const sk_sp<SkPicture>& picture) { this->drawPicture(picture.get()); }
  void drawPicture(const SkPicture* picture, const SkMatrix* matrix, const SkPaint* paint);
  void drawPicture(const sk_sp<SkPicture>& picture, const SkMatrix* matrix, const SkPaint* paint) {
    this->drawPicture(picture.get(), matrix, paint);
  }

  // Triangles of `vertices`; vertex colours are blended with the paint's
  // shader (or colour) by `mode`: the shader is the source, the vertex
  // colours the destination. Never anti-aliased.
  void drawVertices(const SkVertices* vertices, SkBlendMode mode, const SkPaint& paint);
  void drawVertices(const sk_sp<SkVertices>& vertices, SkBlendMode mode, const SkPaint& paint) {
    this->drawVertices(vertices.get(), mode, paint);
  }

 protected:
  enum SaveLayerStrategy {
    kFullLayer_SaveLayerStrategy,
    kNoLayer_SaveLayerStrategy,
  };
  enum ClipEdgeStyle {
    kHard_ClipEdgeStyle,
    kSoft_ClipEdgeStyle,
  };

  virtual void willSave() {}
  virtual SaveLayerStrategy getSaveLayerStrategy(const SaveLayerRec&) {
    return kFullLayer_SaveLayerStrategy;
  }
  virtual void willRestore() {}
  virtual void didRestore() {}
  virtual void didConcat44(const SkM44&) {}
  virtual void didSetM44(const SkM44&) {}
  virtual void didTranslate(SkScalar dx, SkScalar dy) {
    this->didConcat44(SkM44::Translate(dx, dy));
  }
  virtual void didScale(SkScalar sx, SkScalar sy) { this->didConcat44(SkM44::Scale(sx, sy)); }

  virtual void onDrawPaint(const SkPaint& paint);
  virtual void onDrawRect(const SkRect& rect, const SkPaint& paint);
  virtual void onDrawRRect(const SkRRect& rrect, const SkPaint& paint);
  virtual void onDrawDRRect(const SkRRect& outer, const SkRRect& inner, const SkPaint& paint);
  virtual void onDrawOval(const SkRect& rect, const SkPaint& paint);
  virtual void onDrawArc(const SkRect& rect,
                         SkScalar startAngle,
                         SkScalar sweepAngle,
                         bool useCenter,
                         const SkPaint& paint);
  virtual void onDrawPath(const SkPath& path, const SkPaint& paint);
  virtual void onDrawRegion(const SkRegion& region, const SkPaint& paint);
  virtual void onDrawPoints(PointMode mode,
                            size_t count,
                            const SkPoint pts[],
                            const SkPaint& paint);
  virtual void onDrawImage2(const SkImage* image,
                            SkScalar dx,
                            SkScalar dy,
                            const SkSamplingOptions& sampling,
                            const SkPaint* paint);
  virtual void onDrawImageRect2(const SkImage* image,
                                const SkRect& src,
                                const SkRect& dst,
                                const SkSamplingOptions& sampling,
                                const SkPaint* paint,
                                SrcRectConstraint constraint);
  virtual void onDrawTextBlob(const SkTextBlob* blob, SkScalar x, SkScalar y, const SkPaint& paint);
  virtual void onDrawPicture(const SkPicture* picture,
                             const SkMatrix* matrix,
                             const SkPaint* paint);
  virtual void onDrawVerticesObject(const SkVertices* vertices,
                                    SkBlendMode mode,
                                    const SkPaint& paint);
  virtual void onClipRect(const SkRect& rect, SkClipOp op, ClipEdgeStyle edgeStyle);
  virtual void onClipRRect(const SkRRect& rrect, SkClipOp op, ClipEdgeStyle edgeStyle);
  virtual void onClipPath(const SkPath& path, SkClipOp op, ClipEdgeStyle edgeStyle);
  virtual void onClipShader(sk_sp<SkShader> shader, SkClipOp op);
  virtual void onClipRegion(const SkRegion& deviceRgn, SkClipOp op);
  virtual void onDiscard();

  // Lets a surface redirect the base pixels (copy-on-write of snapshots).
  void replaceBasePixels(const SkPixmap& pixels);

 private:
  friend class SkSurface_Raster;
  friend class SkRecorder;
  friend class SkSurface_Base;
  struct Layer;
  struct MCRec;

  void init(const SkPixmap* pixels);
  SkRasterDevice* topDevice() const;
  MCRec& top();
  const MCRec& top() const;
  void internalSave();
  void internalSaveLayer(const SaveLayerRec& rec);
  void internalRestore();
  // Clips without calling the virtual hooks (which recorders override).
  void internalClipPath(const SkPath& path, SkClipOp op, ClipEdgeStyle style);
  void predrawNotify();
  // Draws through a temporary layer when the paint has an image filter;
  // returns the paint to draw with inside it.
  bool beginImageFilterLayer(const SkPaint& paint, const SkRect* localBounds, SkPaint* inner);
  void drawGlyphPath(const SkPath& localPath, const SkPaint& paint, bool antiAlias);
  // Recorders start with their cull rectangle as the clip.
  void setDevicelessBounds(const SkIRect& bounds);

  std::vector<std::unique_ptr<MCRec>> fMCStack;
  std::unique_ptr<SkRasterDevice> fBaseDevice;
  SkISize fBaseSize = {0, 0};
  SkImageInfo fBaseInfo;
  SkSurfaceProps fProps;
  SkSurface_Base* fSurfaceBase = nullptr;
  int fSaveCount = 1;
};

#endif  // SkCanvas_DEFINED
