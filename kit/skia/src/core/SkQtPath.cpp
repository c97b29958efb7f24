// Copyright Orvo Studio authors.
#include "src/core/SkQtPath.h"

#include <vector>

#include "src/core/SkGeometry.h"

QPainterPath SkPathToQPainterPath(const SkPath& path) {
  QPainterPath q;
  q.setFillRule(SkPathFillType_IsEvenOdd(path.getFillType()) ? Qt::OddEvenFill : Qt::WindingFill);
  SkPath::RawIter iter(path);
  SkPoint pts[4];
  SkPath::Verb verb;
  while ((verb = iter.next(pts)) != SkPath::kDone_Verb) {
    switch (verb) {
      case SkPath::kMove_Verb:
        q.moveTo(pts[0].fX, pts[0].fY);
        break;
      case SkPath::kLine_Verb:
        q.lineTo(pts[1].fX, pts[1].fY);
        break;
      case SkPath::kQuad_Verb:
        q.quadTo(pts[1].fX, pts[1].fY, pts[2].fX, pts[2].fY);
        break;
      case SkPath::kConic_Verb: {
        SkPoint cubic[4];
        SkConicToCubic(pts, iter.conicWeight(), cubic);
        q.cubicTo(cubic[1].fX, cubic[1].fY, cubic[2].fX, cubic[2].fY, cubic[3].fX, cubic[3].fY);
        break;
      }
      case SkPath::kCubic_Verb:
        q.cubicTo(pts[1].fX, pts[1].fY, pts[2].fX, pts[2].fY, pts[3].fX, pts[3].fY);
        break;
      case SkPath::kClose_Verb:
        q.closeSubpath();
        break;
      default:
        break;
    }
  }
  return q;
}

QPainterPath SkPathToFlattenedQPainterPath(const SkPath& path, float tolerance) {
  if ((path.getSegmentMasks() & ~kLine_SkPathSegmentMask) == 0)
    return SkPathToQPainterPath(path);
  std::vector<std::vector<SkPoint>> polygons;
  std::vector<bool> closed;
  path.toPolygons(&polygons, &closed, tolerance);
  QPainterPath q;
  q.setFillRule(SkPathFillType_IsEvenOdd(path.getFillType()) ? Qt::OddEvenFill : Qt::WindingFill);
  for (size_t i = 0; i < polygons.size(); ++i) {
    const std::vector<SkPoint>& poly = polygons[i];
    if (poly.empty())
      continue;
    q.moveTo(poly[0].fX, poly[0].fY);
    for (size_t k = 1; k < poly.size(); ++k)
      q.lineTo(poly[k].fX, poly[k].fY);
    if (closed[i])
      q.closeSubpath();
  }
  return q;
}

SkPath SkPathFromQPainterPath(const QPainterPath& q) {
  SkPath path(q.fillRule() == Qt::OddEvenFill ? SkPathFillType::kEvenOdd
                                              : SkPathFillType::kWinding);
  int count = q.elementCount();
  SkPoint start = {0, 0};
  for (int i = 0; i < count; ++i) {
    QPainterPath::Element e = q.elementAt(i);
    SkPoint p = {static_cast<float>(e.x), static_cast<float>(e.y)};
    switch (e.type) {
      case QPainterPath::MoveToElement:
        path.moveTo(p);
        start = p;
        break;
      case QPainterPath::LineToElement:
        // Qt closes a subpath with an explicit line back to its start.
        if (p == start && i + 1 < count && q.elementAt(i + 1).type == QPainterPath::MoveToElement) {
          path.close();
        } else if (p == start && i + 1 == count) {
          path.close();
        } else {
          path.lineTo(p);
        }
        break;
      case QPainterPath::CurveToElement: {
        QPainterPath::Element c2 = q.elementAt(i + 1);
        QPainterPath::Element end = q.elementAt(i + 2);
        path.cubicTo(p, {static_cast<float>(c2.x), static_cast<float>(c2.y)},
                     {static_cast<float>(end.x), static_cast<float>(end.y)});
        i += 2;
        break;
      }
      default:
        break;
    }
  }
  return path;
}
