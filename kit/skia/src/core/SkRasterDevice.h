// Copyright Orvo Studio authors.
#ifndef SkRasterDevice_DEFINED
#define SkRasterDevice_DEFINED

// Draws into pixels in memory: the base of a raster canvas, or a layer.
// Positions are global device pixels; the pixels sit at `origin` in that
// space (layers start where their bounds start). Every primitive turns
// into coverage (analytic for device-aligned rectangles, scan-converted
// otherwise), combined with the clip, and coloured by an SkSpanBlitter;
// large draws run in parallel row bands (SkExecutor).
// Threading: one drawing thread at a time; bands are internal.
// Ownership: borrows its pixels (the caller keeps them alive) or owns them
// (layers).

#include <memory>
#include <vector>

#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkRRect.h"
#include "include/core/SkSamplingOptions.h"
#include "src/core/SkCoverageMask.h"
#include "src/core/SkRasterClip.h"

class SkImage;
class SkVertices;

class SkRasterDevice {
 public:
  SkRasterDevice(const SkPixmap& pixels, SkIPoint origin);
  // A layer of `bounds` (global), cleared to transparent, owning its pixels.
  static std::unique_ptr<SkRasterDevice> MakeLayer(const SkIRect& bounds, const SkImageInfo& like);

  const SkPixmap& pixmap() const { return fPixmap; }
  SkIPoint origin() const { return fOrigin; }
  SkIRect globalBounds() const {
    return SkIRect::MakeXYWH(fOrigin.fX, fOrigin.fY, fPixmap.width(), fPixmap.height());
  }
  // Swaps in other pixels of the same size (copy-on-write of surfaces).
  void replacePixels(const SkPixmap& pixels) { fPixmap = pixels; }

  void drawPaint(const SkPaint& paint, const SkMatrix& ctm, const SkRasterClip& clip);
  void drawRect(const SkRect& rect,
                const SkPaint& paint,
                const SkMatrix& ctm,
                const SkRasterClip& clip);
  void drawPath(const SkPath& path,
                const SkPaint& paint,
                const SkMatrix& ctm,
                const SkRasterClip& clip);
  // Points are squares (round caps: discs) of the stroke width; lines are
  // pairs; polygon is one open polyline.
  enum class PointMode { kPoints, kLines, kPolygon };
  void drawPoints(PointMode mode,
                  size_t count,
                  const SkPoint pts[],
                  const SkPaint& paint,
                  const SkMatrix& ctm,
                  const SkRasterClip& clip);
  void drawImageRect(const SkImage* image,
                     const SkRect& src,
                     const SkRect& dst,
                     const SkSamplingOptions& sampling,
                     const SkPaint& paint,
                     bool strict,
                     const SkMatrix& ctm,
                     const SkRasterClip& clip);
  void drawVertices(const SkVertices* vertices,
                    const SkBlender* blender,
                    const SkPaint& paint,
                    const SkMatrix& ctm,
                    const SkRasterClip& clip);
  // Draws premultiplied pixels placed at `position` (global), one pixel per
  // device pixel, with the paint's alpha, colour filter and blender.
  void drawSprite(const SkPixmap& pixels,
                  SkIPoint position,
                  const SkPaint& paint,
                  const SkRasterClip& clip);
  // Fills the coverage of `mask` (global) with the paint; `ctm` maps the
  // paint's shader.
  void drawMask(const SkCoverageMask& mask,
                const SkPaint& paint,
                const SkMatrix& ctm,
                const SkRasterClip& clip);

 private:
  struct Geometry;
  void fill(const Geometry& geometry,
            const SkPaint& paint,
            const SkMatrix& shaderMatrix,
            const SkRasterClip& clip,
            const SkShader* shaderOverride = nullptr);

  SkPixmap fPixmap;
  SkIPoint fOrigin;
  std::vector<uint8_t> fStorage;  // layers only
};

#endif  // SkRasterDevice_DEFINED
