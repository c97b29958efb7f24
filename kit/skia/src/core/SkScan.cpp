// Copyright Orvo Studio authors.
#include "src/core/SkScan.h"

#include <QImage>
#include <QPainter>
#include <QPen>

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
    QImage image = WrapRows(mask, bounds);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antiAlias);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.translate(-mask->bounds().fLeft, -bounds.fTop);
    // A fiftieth of a pixel keeps the area error of curved edges within
    // about one 8-bit coverage step.
    QPainterPath qpath = SkPathToFlattenedQPainterPath(path, 0.02f);
    painter.drawPath(qpath);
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
