// Copyright Orvo Studio authors.
#include "src/core/SkRasterDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "include/core/SkImage.h"
#include "include/core/SkVertices.h"
#include "src/core/SkBlenderBase.h"
#include "src/core/SkColorSpaceXformSteps.h"
#include "src/core/SkParallelRows.h"
#include "src/core/SkRowKernels.h"
#include "src/core/SkScan.h"
#include "src/core/SkSpanBlitter.h"
#include "src/core/SkStroke.h"
#include "src/shaders/SkImageShader.h"

namespace {

inline uint8_t Mul255(unsigned a, unsigned b) {
  unsigned prod = a * b + 128;
  return static_cast<uint8_t>((prod + (prod >> 8)) >> 8);
}

// Length of [a, b) inside the pixel [i, i + 1).
inline float Overlap(float a, float b, int i) {
  float lo = std::max(a, static_cast<float>(i));
  float hi = std::min(b, static_cast<float>(i + 1));
  return std::max(0.0f, hi - lo);
}

// Shorter fully covered runs stay in their row's coverage run: splitting
// them off would cost more calls than it saves.
constexpr int kMinFullRun = 32;

bool IsIntegral(const SkRect& r) {
  return std::floor(r.fLeft) == r.fLeft && std::floor(r.fTop) == r.fTop &&
         std::floor(r.fRight) == r.fRight && std::floor(r.fBottom) == r.fBottom;
}

}  // namespace

struct SkRasterDevice::Geometry {
  enum class Kind { kAll, kRect, kPath, kHairline, kMask } kind = Kind::kAll;
  SkRect rect;  // kRect, device space
  SkPath path;  // kPath, kHairline: device space
  bool antiAlias = false;
  SkPaint::Cap cap = SkPaint::kButt_Cap;
  const SkCoverageMask* mask = nullptr;  // kMask
};

SkRasterDevice::SkRasterDevice(const SkPixmap& pixels, SkIPoint origin)
    : fPixmap(pixels), fOrigin(origin) {}

std::unique_ptr<SkRasterDevice> SkRasterDevice::MakeLayer(const SkIRect& bounds,
                                                          const SkImageInfo& like) {
  if (bounds.isEmpty())
    return nullptr;
  // Layers are always 8-bit premultiplied: image filters work on that form.
  SkImageInfo info = SkImageInfo::Make(bounds.width(), bounds.height(), kN32_SkColorType,
                                       kPremul_SkAlphaType, like.refColorSpace());
  size_t rowBytes = info.minRowBytes();
  size_t size = info.computeByteSize(rowBytes);
  if (rowBytes == 0 || SkImageInfo::ByteSizeOverflowed(size))
    return nullptr;
  auto device = std::make_unique<SkRasterDevice>(SkPixmap(), bounds.topLeft());
  device->fStorage.assign(size, 0);
  device->fPixmap = SkPixmap(info, device->fStorage.data(), rowBytes);
  return device;
}

void SkRasterDevice::fill(const Geometry& geometry,
                          const SkPaint& paint,
                          const SkMatrix& shaderMatrix,
                          const SkRasterClip& clip,
                          const SkShader* shaderOverride) {
  SkIRect bounds = this->globalBounds();
  if (!bounds.intersect(clip.getBounds()))
    return;
  switch (geometry.kind) {
    case Geometry::Kind::kAll:
      break;
    case Geometry::Kind::kRect: {
      SkIRect r = geometry.antiAlias ? geometry.rect.roundOut() : geometry.rect.round();
      if (!bounds.intersect(r))
        return;
      break;
    }
    case Geometry::Kind::kPath:
    case Geometry::Kind::kHairline: {
      SkIRect r = SkScanPathBounds(geometry.path, geometry.antiAlias, bounds);
      if (geometry.kind == Geometry::Kind::kHairline) {
        r = geometry.path.getBounds().roundOut().makeOutset(2, 2);
      }
      if (!bounds.intersect(r))
        return;
      break;
    }
    case Geometry::Kind::kMask:
      if (!bounds.intersect(geometry.mask->bounds()))
        return;
      break;
  }
  std::unique_ptr<SkSpanBlitter> blitter =
      SkSpanBlitter::Make(fPixmap, fOrigin, paint, shaderMatrix, shaderOverride);
  if (!blitter)
    return;

  const int width = bounds.width();
  // Column coverage of an anti-aliased rectangle, shared by every row.
  std::vector<float> columnCoverage;
  bool fullRect = false;
  SkIRect hardRect;
  if (geometry.kind == Geometry::Kind::kRect) {
    const SkRect& r = geometry.rect;
    if (!geometry.antiAlias || IsIntegral(r)) {
      fullRect = true;
      hardRect = geometry.antiAlias ? r.roundOut() : r.round();
    } else {
      columnCoverage.resize(static_cast<size_t>(width));
      for (int i = 0; i < width; ++i)
        columnCoverage[static_cast<size_t>(i)] = Overlap(r.fLeft, r.fRight, bounds.fLeft + i);
    }
  }
  const bool clipIsRect = clip.isRect();

  SkParallelRows(bounds.fTop, bounds.fBottom, width, [&](int y0, int y1) {
    SkIRect band = SkIRect::MakeLTRB(bounds.fLeft, y0, bounds.fRight, y1);
    SkCoverageMask bandMask;
    if (geometry.kind == Geometry::Kind::kPath || geometry.kind == Geometry::Kind::kHairline) {
      bandMask = SkCoverageMask(band);
      if (geometry.kind == Geometry::Kind::kPath) {
        SkScanFillPath(geometry.path, geometry.antiAlias, band, &bandMask);
      } else {
        SkScanHairline(geometry.path, geometry.antiAlias, geometry.cap, band, &bandMask);
      }
    }
    std::vector<uint8_t> coverage(static_cast<size_t>(width));
    std::vector<uint8_t> clipRow(clipIsRect ? 0 : static_cast<size_t>(width));
    for (int y = y0; y < y1; ++y) {
      uint8_t* cov = coverage.data();
      bool full = false;
      switch (geometry.kind) {
        case Geometry::Kind::kAll:
          full = true;
          break;
        case Geometry::Kind::kRect:
          if (fullRect) {
            full = true;
          } else {
            float cy = Overlap(geometry.rect.fTop, geometry.rect.fBottom, y);
            for (int i = 0; i < width; ++i) {
              cov[i] =
                  static_cast<uint8_t>(columnCoverage[static_cast<size_t>(i)] * cy * 255 + 0.5f);
            }
          }
          break;
        case Geometry::Kind::kPath:
        case Geometry::Kind::kHairline:
          std::memcpy(cov, bandMask.row(y), static_cast<size_t>(width));
          break;
        case Geometry::Kind::kMask:
          geometry.mask->readRow(y, bounds.fLeft, width, cov);
          break;
      }
      if (full) {
        if (clipIsRect) {
          blitter->blitRow(bounds.fLeft, y, width, nullptr);
          continue;
        }
        clip.coverageRow(y, bounds.fLeft, width, cov);
      } else if (!clipIsRect) {
        clip.coverageRow(y, bounds.fLeft, width, clipRow.data());
        for (int i = 0; i < width; ++i)
          cov[i] = Mul255(cov[i], clipRow[static_cast<size_t>(i)]);
      }
      // Trim the zero ends; a fully covered run needs no coverage at all.
      int first = 0, end = 0;
      bool allFull = false;
      SkCoverageExtent(cov, width, &first, &end, &allFull);
      if (first >= end)
        continue;
      if (allFull) {
        blitter->blitRow(bounds.fLeft + first, y, end - first, nullptr);
        continue;
      }
      // Edges of a turned or curved shape around a fully covered middle: the
      // middle is blitted as a run without coverage, which the blitter does
      // several times faster and with the same result.
      int fullFirst = 0, fullEnd = 0;
      SkFullRun(cov + first, end - first, &fullFirst, &fullEnd);
      if (fullEnd - fullFirst < kMinFullRun) {
        blitter->blitRow(bounds.fLeft + first, y, end - first, cov + first);
        continue;
      }
      if (fullFirst > 0)
        blitter->blitRow(bounds.fLeft + first, y, fullFirst, cov + first);
      blitter->blitRow(bounds.fLeft + first + fullFirst, y, fullEnd - fullFirst, nullptr);
      if (first + fullEnd < end) {
        blitter->blitRow(bounds.fLeft + first + fullEnd, y, end - first - fullEnd,
                         cov + first + fullEnd);
      }
    }
  });
  (void)hardRect;
}

void SkRasterDevice::drawPaint(const SkPaint& paint,
                               const SkMatrix& ctm,
                               const SkRasterClip& clip) {
  this->fill(Geometry{}, paint, ctm, clip);
}

void SkRasterDevice::drawRect(const SkRect& rect,
                              const SkPaint& paint,
                              const SkMatrix& ctm,
                              const SkRasterClip& clip) {
  if (paint.getStyle() == SkPaint::kFill_Style && ctm.rectStaysRect()) {
    Geometry g;
    g.kind = Geometry::Kind::kRect;
    g.rect = ctm.mapRect(rect.makeSorted());
    g.antiAlias = paint.isAntiAlias();
    if (!g.rect.isFinite())
      return;
    this->fill(g, paint, ctm, clip);
    return;
  }
  this->drawPath(SkPath::Rect(rect.makeSorted()), paint, ctm, clip);
}

void SkRasterDevice::drawPath(const SkPath& path,
                              const SkPaint& paint,
                              const SkMatrix& ctm,
                              const SkRasterClip& clip) {
  if (!path.isFinite())
    return;
  SkPaint::Style style = paint.getStyle();
  if (style == SkPaint::kFill_Style) {
    SkRect r;
    bool closed = false;
    if (!path.isInverseFillType() && path.isRect(&r, &closed) && closed && ctm.rectStaysRect()) {
      this->drawRect(r, paint, ctm, clip);
      return;
    }
    Geometry g;
    g.kind = Geometry::Kind::kPath;
    g.path = path.makeTransform(ctm);
    g.antiAlias = paint.isAntiAlias();
    this->fill(g, paint, ctm, clip);
    return;
  }
  Geometry stroke;
  if (paint.getStrokeWidth() == 0) {
    stroke.kind = Geometry::Kind::kHairline;
    stroke.path = path.makeTransform(ctm);
    stroke.cap = paint.getStrokeCap();
  } else {
    stroke.kind = Geometry::Kind::kPath;
    stroke.path = SkStrokeOutline(path, paint).makeTransform(ctm);
  }
  stroke.antiAlias = paint.isAntiAlias();
  if (style == SkPaint::kStroke_Style) {
    this->fill(stroke, paint, ctm, clip);
    return;
  }
  // Stroke and fill: the union of both coverages, drawn once so that the
  // overlap is not blended twice.
  SkPath devFill = path.makeTransform(ctm);
  SkIRect area = this->globalBounds();
  if (!area.intersect(clip.getBounds()))
    return;
  SkIRect fillBounds = SkScanPathBounds(devFill, paint.isAntiAlias(), area);
  SkIRect strokeBounds = SkScanPathBounds(stroke.path, paint.isAntiAlias(), area);
  fillBounds.join(strokeBounds);
  if (fillBounds.isEmpty())
    return;
  SkCoverageMask fillMask(fillBounds), strokeMask(fillBounds);
  SkScanFillPath(devFill, paint.isAntiAlias(), fillBounds, &fillMask);
  if (stroke.kind == Geometry::Kind::kHairline) {
    SkScanHairline(stroke.path, paint.isAntiAlias(), stroke.cap, fillBounds, &strokeMask);
  } else {
    SkScanFillPath(stroke.path, paint.isAntiAlias(), fillBounds, &strokeMask);
  }
  for (int y = fillBounds.fTop; y < fillBounds.fBottom; ++y) {
    uint8_t* a = fillMask.row(y);
    const uint8_t* b = strokeMask.row(y);
    for (int i = 0; i < fillBounds.width(); ++i)
      a[i] = std::max(a[i], b[i]);
  }
  this->drawMask(fillMask, paint, ctm, clip);
}

void SkRasterDevice::drawPoints(PointMode mode,
                                size_t count,
                                const SkPoint pts[],
                                const SkPaint& paintIn,
                                const SkMatrix& ctm,
                                const SkRasterClip& clip) {
  if (count == 0 || !pts)
    return;
  SkPaint paint = paintIn;
  paint.setStyle(SkPaint::kStroke_Style);
  SkPath path;
  switch (mode) {
    case PointMode::kPoints: {
      float radius = paint.getStrokeWidth() / 2;
      SkPaint fillPaint = paintIn;
      fillPaint.setStyle(SkPaint::kFill_Style);
      SkPath dots;
      for (size_t i = 0; i < count; ++i) {
        if (radius == 0) {
          // Hairline points cover one device pixel.
          SkPoint d = ctm.mapPoint(pts[i]);
          SkRect pixel = SkRect::MakeXYWH(std::floor(d.fX), std::floor(d.fY), 1, 1);
          SkPaint hard = fillPaint;
          hard.setAntiAlias(false);
          this->drawRect(pixel, hard, SkMatrix::I(), clip);
          continue;
        }
        SkRect square = SkRect::MakeLTRB(pts[i].fX - radius, pts[i].fY - radius, pts[i].fX + radius,
                                         pts[i].fY + radius);
        if (paint.getStrokeCap() == SkPaint::kRound_Cap) {
          dots.addOval(square);
        } else {
          dots.addRect(square);
        }
      }
      if (!dots.isEmpty())
        this->drawPath(dots, fillPaint, ctm, clip);
      return;
    }
    case PointMode::kLines:
      for (size_t i = 0; i + 1 < count; i += 2) {
        path.moveTo(pts[i]);
        path.lineTo(pts[i + 1]);
      }
      break;
    case PointMode::kPolygon:
      path.moveTo(pts[0]);
      for (size_t i = 1; i < count; ++i)
        path.lineTo(pts[i]);
      break;
  }
  this->drawPath(path, paint, ctm, clip);
}

void SkRasterDevice::drawImageRect(const SkImage* image,
                                   const SkRect& src,
                                   const SkRect& dst,
                                   const SkSamplingOptions& sampling,
                                   const SkPaint& paintIn,
                                   bool strict,
                                   const SkMatrix& ctm,
                                   const SkRasterClip& clip) {
  if (!image || src.isEmpty() || dst.isEmpty())
    return;
  SkMatrix local = SkMatrix::RectToRect(src, dst);
  sk_sp<SkImage> ref = sk_ref_sp(const_cast<SkImage*>(image));
  sk_sp<SkShader> shader;
  if (strict && !image->bounds().contains(src.roundOut()))
    strict = false;
  if (strict && src != SkRect::Make(image->bounds())) {
    shader = SkImageShader::MakeSubset(ref, src.roundOut(), SkTileMode::kClamp, SkTileMode::kClamp,
                                       sampling, &local);
  } else {
    shader =
        SkImageShader::Make(ref, SkTileMode::kClamp, SkTileMode::kClamp, sampling, &local, false);
  }
  if (!shader)
    return;
  SkPaint paint = paintIn;
  paint.setStyle(SkPaint::kFill_Style);
  paint.setShader(shader);
  SkRect drawn = dst;
  // Only the part of dst that src maps from the image is drawn.
  SkRect imageInDst = local.mapRect(SkRect::Make(image->bounds()));
  if (!drawn.intersect(imageInDst))
    return;
  this->drawRect(drawn, paint, ctm, clip);
}

void SkRasterDevice::drawSprite(const SkPixmap& pixels,
                                SkIPoint position,
                                const SkPaint& paintIn,
                                const SkRasterClip& clip) {
  sk_sp<SkImage> image = SkImages::RasterFromPixmap(pixels, nullptr, nullptr);
  if (!image)
    return;
  SkMatrix place =
      SkMatrix::Translate(static_cast<float>(position.fX), static_cast<float>(position.fY));
  sk_sp<SkShader> shader = SkImageShader::Make(image, SkTileMode::kDecal, SkTileMode::kDecal,
                                               SkSamplingOptions(), &place, /*raw=*/false);
  SkPaint paint = paintIn;
  paint.setShader(nullptr);
  paint.setStyle(SkPaint::kFill_Style);
  paint.setAntiAlias(false);
  Geometry g;
  g.kind = Geometry::Kind::kRect;
  g.rect =
      SkRect::Make(SkIRect::MakeXYWH(position.fX, position.fY, pixels.width(), pixels.height()));
  this->fill(g, paint, SkMatrix::I(), clip, shader.get());
}

void SkRasterDevice::drawMask(const SkCoverageMask& mask,
                              const SkPaint& paint,
                              const SkMatrix& ctm,
                              const SkRasterClip& clip) {
  Geometry g;
  g.kind = Geometry::Kind::kMask;
  g.mask = &mask;
  this->fill(g, paint, ctm, clip);
}

namespace {

// Colours of one triangle of a mesh at device pixels: the paint's shader
// (at the interpolated texture coordinate, or at the pixel) or the opaque
// paint colour, blended as the source onto the interpolated vertex colour.
class TriangleShader final : public SkShaderBase {
 public:
  struct Corner {
    SkPoint device;
    SkPoint tex;
    SkPMColor4f color;
  };
  TriangleShader(const Corner corners[3],
                 bool hasTex,
                 bool hasColors,
                 const SkShaderContext* paintShader,
                 SkPMColor4f opaquePaint,
                 const SkBlender* blender)
      : fHasTex(hasTex),
        fHasColors(hasColors),
        fPaintShader(paintShader),
        fOpaquePaint(opaquePaint),
        fBlender(blender) {
    for (int i = 0; i < 3; ++i)
      fCorners[i] = corners[i];
    SkVector e1 = corners[1].device - corners[0].device, e2 = corners[2].device - corners[0].device;
    fArea = static_cast<double>(e1.fX) * e2.fY - static_cast<double>(e1.fY) * e2.fX;
  }

  std::unique_ptr<SkShaderContext> makeContext(const SkShaderContextRec&) const override {
    return std::make_unique<Context>(this);
  }

 private:
  class Context final : public SkShaderContext {
   public:
    explicit Context(const TriangleShader* shader)
        : SkShaderContext(SkMatrix::I()), fShader(shader) {}
    SkPMColor4f evalAt(SkPoint) const override { return {0, 0, 0, 0}; }
    void shadeSpan(int x, int y, SkPMColor4f* dst, int count) const override {
      const TriangleShader& s = *fShader;
      std::vector<SkPMColor4f> shaded;
      if (s.fPaintShader && !s.fHasTex) {
        shaded.resize(static_cast<size_t>(count));
        s.fPaintShader->shadeSpan(x, y, shaded.data(), count);
      }
      for (int i = 0; i < count; ++i) {
        double px = x + i + 0.5, py = y + 0.5;
        double w[3];
        s.barycentric(px, py, w);
        SkPMColor4f src;
        if (s.fPaintShader) {
          if (s.fHasTex) {
            SkPoint t = {
                static_cast<float>(w[0] * s.fCorners[0].tex.fX + w[1] * s.fCorners[1].tex.fX +
                                   w[2] * s.fCorners[2].tex.fX),
                static_cast<float>(w[0] * s.fCorners[0].tex.fY + w[1] * s.fCorners[1].tex.fY +
                                   w[2] * s.fCorners[2].tex.fY)};
            src = s.fPaintShader->evalAt(t);
          } else {
            src = shaded[static_cast<size_t>(i)];
          }
        } else {
          src = s.fOpaquePaint;
        }
        if (s.fHasColors) {
          SkPMColor4f vc = s.fCorners[0].color * static_cast<float>(w[0]) +
                           s.fCorners[1].color * static_cast<float>(w[1]) +
                           s.fCorners[2].color * static_cast<float>(w[2]);
          as_BB(s.fBlender)->blendSpan(&src, &vc, 1);
          src = vc;
        }
        dst[i] = src;
      }
    }

   private:
    const TriangleShader* fShader;
  };

  void barycentric(double px, double py, double w[3]) const {
    auto edge = [&](const SkPoint& a, const SkPoint& b) {
      return (static_cast<double>(b.fX) - a.fX) * (py - a.fY) -
             (static_cast<double>(b.fY) - a.fY) * (px - a.fX);
    };
    w[0] = edge(fCorners[1].device, fCorners[2].device) / fArea;
    w[1] = edge(fCorners[2].device, fCorners[0].device) / fArea;
    w[2] = 1 - w[0] - w[1];
  }

  Corner fCorners[3];
  bool fHasTex, fHasColors;
  const SkShaderContext* fPaintShader;
  SkPMColor4f fOpaquePaint;
  const SkBlender* fBlender;
  double fArea = 0;
};

// Pixels whose centres lie inside the triangle; a centre on an edge belongs
// to the triangle only for top and left edges, so meshes cover shared
// edges exactly once.
SkCoverageMask RasterizeTriangle(const SkPoint in[3], const SkIRect& clip) {
  SkPoint p[3] = {in[0], in[1], in[2]};
  double area =
      (static_cast<double>(p[1].fX) - p[0].fX) * (static_cast<double>(p[2].fY) - p[0].fY) -
      (static_cast<double>(p[1].fY) - p[0].fY) * (static_cast<double>(p[2].fX) - p[0].fX);
  if (area == 0 || !std::isfinite(area))
    return SkCoverageMask();
  if (area < 0)
    std::swap(p[1], p[2]);  // clockwise in y-down space
  SkRect bounds;
  bounds.setBounds(p, 3);
  SkIRect box = bounds.roundOut();
  if (!box.intersect(clip))
    return SkCoverageMask();
  SkCoverageMask mask(box);
  struct Edge {
    double a, b, c;  // a x + b y + c >= 0 inside
    bool inclusive;  // top or left edge
  } edges[3];
  for (int i = 0; i < 3; ++i) {
    const SkPoint& s = p[i];
    const SkPoint& e = p[(i + 1) % 3];
    double dx = static_cast<double>(e.fX) - s.fX, dy = static_cast<double>(e.fY) - s.fY;
    // Inside is to the right of each edge for a clockwise (y-down) triangle.
    edges[i].a = -dy;
    edges[i].b = dx;
    edges[i].c = -(edges[i].a * s.fX + edges[i].b * s.fY);
    bool top = dy == 0 && dx > 0;
    bool left = dy < 0;
    edges[i].inclusive = top || left;
  }
  for (int y = box.fTop; y < box.fBottom; ++y) {
    double cy = y + 0.5;
    uint8_t* row = mask.row(y);
    for (int x = box.fLeft; x < box.fRight; ++x) {
      double cx = x + 0.5;
      bool inside = true;
      for (const Edge& e : edges) {
        double v = e.a * cx + e.b * cy + e.c;
        if (v < 0 || (v == 0 && !e.inclusive)) {
          inside = false;
          break;
        }
      }
      if (inside)
        row[x - box.fLeft] = 255;
    }
  }
  return mask;
}

}  // namespace

void SkRasterDevice::drawVertices(const SkVertices* vertices,
                                  const SkBlender* blender,
                                  const SkPaint& paint,
                                  const SkMatrix& ctm,
                                  const SkRasterClip& clip) {
  int vertexCount = vertices->vertexCount();
  if (vertexCount < 3)
    return;
  SkIRect area = this->globalBounds();
  if (!area.intersect(clip.getBounds()))
    return;
  const SkColorSpace* dstCS = fPixmap.colorSpace();
  SkColorSpaceXformSteps toDst(nullptr, kUnpremul_SkAlphaType, dstCS, kPremul_SkAlphaType);

  std::unique_ptr<SkShaderContext> paintShader;
  if (SkShader* shader = paint.getShader()) {
    SkShaderContextRec rec;
    rec.fMatrix = ctm;
    rec.fDstColorSpace = dstCS;
    SkColor4f c = paint.getColor4f();
    rec.fPaintColor = toDst.apply(SkPMColor4f{c.fR, c.fG, c.fB, 1});
    paintShader = as_SB(shader)->makeContext(rec);
    if (!paintShader)
      return;
  }
  SkColor4f pc = paint.getColor4f();
  SkPMColor4f opaquePaint = toDst.apply(SkPMColor4f{pc.fR, pc.fG, pc.fB, 1});
  sk_sp<SkBlender> modeBlender = blender ? sk_ref_sp(const_cast<SkBlender*>(blender))
                                         : SkBlender::Mode(SkBlendMode::kModulate);

  // The triangle list, from indices when there are any.
  std::vector<int> order;
  if (vertices->hasIndices()) {
    order.assign(vertices->indices(), vertices->indices() + vertices->indexCount());
  } else {
    order.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
      order[static_cast<size_t>(i)] = i;
  }
  std::vector<std::array<int, 3>> triangles;
  size_t n = order.size();
  switch (vertices->mode()) {
    case SkVertices::kTriangles_VertexMode:
      for (size_t i = 0; i + 2 < n; i += 3)
        triangles.push_back({order[i], order[i + 1], order[i + 2]});
      break;
    case SkVertices::kTriangleStrip_VertexMode:
      for (size_t i = 0; i + 2 < n; ++i)
        triangles.push_back({order[i], order[i + 1], order[i + 2]});
      break;
    case SkVertices::kTriangleFan_VertexMode:
      for (size_t i = 1; i + 1 < n; ++i)
        triangles.push_back({order[0], order[i], order[i + 1]});
      break;
  }
  SkPaint drawPaint = paint;
  drawPaint.setShader(nullptr);
  for (const auto& tri : triangles) {
    TriangleShader::Corner corners[3];
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      int index = tri[static_cast<size_t>(k)];
      if (index < 0 || index >= vertexCount) {
        // An index past the mesh drops its triangle, never reads outside.
        valid = false;
        break;
      }
      corners[k].device = ctm.mapPoint(vertices->positions()[index]);
      corners[k].tex =
          vertices->hasTexCoords() ? vertices->texCoords()[index] : vertices->positions()[index];
      if (vertices->hasColors()) {
        corners[k].color = toDst.apply(SkColor4f::FromColor(vertices->colors()[index]).premul());
      }
    }
    if (!valid)
      continue;
    SkPoint pts[3] = {corners[0].device, corners[1].device, corners[2].device};
    SkCoverageMask mask = RasterizeTriangle(pts, area);
    if (mask.isEmpty())
      continue;
    TriangleShader shader(corners, vertices->hasTexCoords(), vertices->hasColors(),
                          paintShader.get(), opaquePaint, modeBlender.get());
    Geometry g;
    g.kind = Geometry::Kind::kMask;
    g.mask = &mask;
    this->fill(g, drawPaint, SkMatrix::I(), clip, &shader);
  }
}
