// Copyright Orvo Studio authors.
#include "src/core/SkStroke.h"

#include <QPainterPathStroker>

#include <algorithm>

#include "src/core/SkQtPath.h"

SkPath SkStrokeOutline(const SkPath& path, const SkPaint& paint) {
  QPainterPathStroker stroker;
  stroker.setWidth(paint.getStrokeWidth());
  switch (paint.getStrokeCap()) {
    case SkPaint::kButt_Cap:
      stroker.setCapStyle(Qt::FlatCap);
      break;
    case SkPaint::kRound_Cap:
      stroker.setCapStyle(Qt::RoundCap);
      break;
    case SkPaint::kSquare_Cap:
      stroker.setCapStyle(Qt::SquareCap);
      break;
  }
  switch (paint.getStrokeJoin()) {
    case SkPaint::kMiter_Join:
      // Qt's SVG miter join bevels a miter past the limit, as SVG (and this
      // kit) define it; Qt's plain miter join would clip it instead.
      stroker.setJoinStyle(Qt::SvgMiterJoin);
      stroker.setMiterLimit(paint.getStrokeMiter());
      break;
    case SkPaint::kRound_Join:
      stroker.setJoinStyle(Qt::RoundJoin);
      break;
    case SkPaint::kBevel_Join:
      stroker.setJoinStyle(Qt::BevelJoin);
      break;
  }
  SkPath plain = path.makeFillType(SkPathFillType::kWinding);
  QPainterPath outline = stroker.createStroke(SkPathToQPainterPath(plain));
  outline.setFillRule(Qt::WindingFill);
  SkPath result = SkPathFromQPainterPath(outline);
  result.setFillType(SkPathFillType::kWinding);
  return result;
}

SkRect SkStrokeBoundsOutset(const SkRect& bounds, const SkPaint& paint) {
  float radius = paint.getStrokeWidth() / 2;
  if (radius == 0)
    radius = 1;  // hairlines: one device pixel, assume unit scale
  float outset = radius;
  if (paint.getStrokeJoin() == SkPaint::kMiter_Join)
    outset *= std::max(1.0f, paint.getStrokeMiter());
  if (paint.getStrokeCap() == SkPaint::kSquare_Cap)
    outset = std::max(outset, radius * 1.4143f);
  return bounds.makeOutset(outset, outset);
}
