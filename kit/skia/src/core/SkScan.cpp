// Copyright Orvo Studio authors.
#include "src/core/SkScan.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "include/pathops/SkPathOps.h"
#include "src/core/SkQtPath.h"

namespace {

// Qt's rasteriser works in fixed point; keep coordinates well inside its
// range by cutting huge paths to a generous frame around the target first.
constexpr float kSafeCoordinate = 1 << 22;

SkPath TameHugePath(const SkPath& path, const SkIRect& bounds) {
  const SkRect& b = path.getBounds();
  if (b.fLeft > -kSafeCoordinate && b.fTop > -kSafeCoordinate && b.fRight < kSafeCoordinate &&
      b.fBottom < kSafeCoordinate) {
    return path;
  }
  SkRect frame = SkRect::Make(bounds).makeOutset(64, 64);
  SkPath framePath = SkPath::Rect(frame);
  SkPath plain = path.makeFillType(SkPathFillType_ConvertToNonInverse(path.getFillType()));
  SkPath clipped;
  if (!Op(plain, framePath, kIntersect_SkPathOp, &clipped))
    return SkPath();
  clipped.setFillType(path.isInverseFillType() ? SkPathFillType::kInverseWinding
                                               : SkPathFillType::kWinding);
  return clipped;
}

// A QImage over the rows of `mask` that `bounds` covers, with its origin at
// bounds' top-left column of the mask.
QImage WrapRows(SkCoverageMask* mask, const SkIRect& bounds) {
  const SkIRect& mb = mask->bounds();
  uchar* first = mask->row(bounds.fTop);
  return QImage(first, mb.width(), bounds.height(), static_cast<qsizetype>(mask->rowBytes()),
                QImage::Format_Alpha8);
}

// Qt's raster engine hands the spans of a fill to its global thread pool
// once one batch holds about a hundred of them, and waking those threads
// costs more than filling a mask of a few shapes takes. Masks are therefore
// filled in bands of rows small enough that no batch gets that large: each
// edge that crosses a row adds a span per pixel it crosses there, and two
// more around it.
constexpr double kSpansPerBand = 80;
// Paths with more edges than this are filled in one piece: counting would
// cost more than it saves.
constexpr int kMaxCountedEdges = 64;

// The spans an edge from `a` to `b` adds to each row of [top, top + rows)
// it crosses (0 when it crosses none).
double EdgeSpans(const QPointF& a, const QPointF& b, int top, int rows, int width) {
  const double y0 = std::min(a.y(), b.y()), y1 = std::max(a.y(), b.y());
  if (y1 <= top || y0 >= top + rows || y1 == y0)
    return 0;
  return std::min(std::abs(b.x() - a.x()) / (y1 - y0), static_cast<double>(width)) + 2;
}

// The row after the band that starts at `top` (at most `end`).
int BandBottom(const QPainterPath& path, int top, int end, int width) {
  const int count = path.elementCount();
  if (count > kMaxCountedEdges + 1)
    return end;
  // Spans per row of the edges crossing [top, top + rows).
  auto spansPerRow = [&](int rows) {
    double spans = 1;
    QPointF start, previous;
    for (int i = 0; i < count; ++i) {
      const QPainterPath::Element& e = path.elementAt(i);
      const QPointF point(e.x, e.y);
      if (e.isMoveTo()) {
        if (i > 0)
          spans += EdgeSpans(previous, start, top, rows, width);
        start = point;
      } else {
        spans += EdgeSpans(previous, point, top, rows, width);
      }
      previous = point;
    }
    if (count > 0)
      spans += EdgeSpans(previous, start, top, rows, width);
    return spans;
  };
  int rows = std::min(64, end - top);
  while (rows > 1 && spansPerRow(rows) * rows > kSpansPerBand)
    rows /= 2;
  return top + rows;
}

void ClearRows(SkCoverageMask* mask, const SkIRect& bounds) {
  for (int y = bounds.fTop; y < bounds.fBottom; ++y) {
    std::memset(mask->row(y), 0, mask->rowBytes());
  }
}

}  // namespace

SkIRect SkScanPathBounds(const SkPath& devPath, bool antiAlias, const SkIRect& clip) {
  if (devPath.isInverseFillType())
    return clip;
  if (devPath.isEmpty() || !devPath.isFinite())
    return SkIRect::MakeEmpty();
  SkRect b = devPath.getBounds();
  SkIRect ib = antiAlias ? b.roundOut() : b.makeOutset(0.5f, 0.5f).roundOut();
  ib.outset(1, 1);
  if (!ib.intersect(clip))
    return SkIRect::MakeEmpty();
  return ib;
}

void SkScanFillPath(const SkPath& pathIn,
                    bool antiAlias,
                    const SkIRect& bounds,
                    SkCoverageMask* mask) {
  if (bounds.isEmpty())
    return;
  ClearRows(mask, bounds);
  bool inverse = pathIn.isInverseFillType();
  if (pathIn.isFinite() && !pathIn.isEmpty()) {
    SkPath path = TameHugePath(pathIn, bounds);
    // A fiftieth of a pixel keeps the area error of curved edges within
    // about one 8-bit coverage step.
    QPainterPath qpath = SkPathToFlattenedQPainterPath(path, 0.02f);
    for (int top = bounds.fTop; top < bounds.fBottom;) {
      const int bottom = BandBottom(qpath, top, bounds.fBottom, bounds.width());
      const SkIRect band = SkIRect::MakeLTRB(bounds.fLeft, top, bounds.fRight, bottom);
      QImage image = WrapRows(mask, band);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing, antiAlias);
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::white);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.translate(-mask->bounds().fLeft, -top);
      painter.drawPath(qpath);
      top = bottom;
    }
  }
  if (inverse) {
    int width = mask->bounds().width();
    for (int y = bounds.fTop; y < bounds.fBottom; ++y) {
      uint8_t* row = mask->row(y);
      for (int i = 0; i < width; ++i)
        row[i] = static_cast<uint8_t>(255 - row[i]);
    }
  }
}

void SkScanHairline(const SkPath& path,
                    bool antiAlias,
                    SkPaint::Cap cap,
                    const SkIRect& bounds,
                    SkCoverageMask* mask) {
  if (bounds.isEmpty())
    return;
  ClearRows(mask, bounds);
  if (!path.isFinite() || path.isEmpty())
    return;
  QImage image = WrapRows(mask, bounds);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, antiAlias);
  painter.setBrush(Qt::NoBrush);
  QPen pen(Qt::white);
  pen.setWidthF(antiAlias ? 1.0 : 0.0);  // width 0: Qt's one-pixel cosmetic line
  pen.setCosmetic(true);
  pen.setCapStyle(cap == SkPaint::kRound_Cap
                      ? Qt::RoundCap
                      : (cap == SkPaint::kSquare_Cap ? Qt::SquareCap : Qt::FlatCap));
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.translate(-mask->bounds().fLeft, -bounds.fTop);
  QPainterPath qpath = SkPathToQPainterPath(path);
  painter.drawPath(qpath);
}
