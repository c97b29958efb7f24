// Copyright Orvo Studio authors.
#include "include/pathops/SkPathOps.h"

#include <vector>

#include "src/core/SkQtPath.h"

namespace {

// Largest distance of the flattened curves from the true ones, in path
// units.
constexpr float kFlattenTolerance = 0.01f;

// Exact answers for the common case of two axis-aligned rectangles, so that
// intersected clip rectangles stay rectangles.
bool RectOp(const SkPath& one, const SkPath& two, SkPathOp op, SkPath* result) {
  if (op != kIntersect_SkPathOp || one.isInverseFillType() || two.isInverseFillType())
    return false;
  SkRect a, b;
  bool closedA = false, closedB = false;
  if (!one.isRect(&a, &closedA) || !two.isRect(&b, &closedB))
    return false;
  SkRect r;
  if (!r.intersect(a, b)) {
    *result = SkPath();
    return true;
  }
  *result = SkPath::Rect(r);
  return true;
}

// The contours of `path`, each as its own path.
std::vector<SkPath> SplitContours(const SkPath& path) {
  std::vector<SkPath> contours;
  const std::vector<SkPoint>& pts = path.points();
  const std::vector<float>& weights = path.conicWeights();
  size_t p = 0, w = 0;
  for (SkPathVerb verb : path.verbs()) {
    if (verb == SkPathVerb::kMove || contours.empty())
      contours.emplace_back();
    SkPath& c = contours.back();
    switch (verb) {
      case SkPathVerb::kMove:
        c.moveTo(pts[p]);
        p += 1;
        break;
      case SkPathVerb::kLine:
        c.lineTo(pts[p]);
        p += 1;
        break;
      case SkPathVerb::kQuad:
        c.quadTo(pts[p], pts[p + 1]);
        p += 2;
        break;
      case SkPathVerb::kConic:
        c.conicTo(pts[p], pts[p + 1], weights[w++]);
        p += 2;
        break;
      case SkPathVerb::kCubic:
        c.cubicTo(pts[p], pts[p + 1], pts[p + 2]);
        p += 3;
        break;
      case SkPathVerb::kClose:
        c.close();
        break;
    }
  }
  return contours;
}

// Signed area of a polygon (positive when clockwise in y-down space).
double SignedArea(const std::vector<SkPoint>& poly) {
  double area = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const SkPoint& a = poly[i];
    const SkPoint& b = poly[(i + 1) % n];
    area += static_cast<double>(a.fX) * b.fY - static_cast<double>(b.fX) * a.fY;
  }
  return area / 2;
}

// The same area as `path` read with the even-odd rule, as a winding path:
// contours that do not cross each other (as Qt's simplified paths are) are
// oriented clockwise at even nesting depth and anticlockwise at odd depth,
// so that winding numbers come out 1 inside and 0 outside.
SkPath WindingFromEvenOdd(const SkPath& path) {
  std::vector<SkPath> contours = SplitContours(path);
  std::vector<std::vector<SkPoint>> polygons(contours.size());
  for (size_t i = 0; i < contours.size(); ++i) {
    std::vector<std::vector<SkPoint>> polys;
    std::vector<bool> closed;
    contours[i].toPolygons(&polys, &closed, 0.05f);
    if (!polys.empty())
      polygons[i] = std::move(polys.front());
  }
  SkPath out;
  for (size_t i = 0; i < contours.size(); ++i) {
    if (polygons[i].size() < 3)
      continue;
    const SkPoint probe = polygons[i].front();
    int depth = 0;
    for (size_t j = 0; j < contours.size(); ++j) {
      if (j != i && polygons[j].size() >= 3 &&
          contours[j].makeFillType(SkPathFillType::kEvenOdd).contains(probe.fX, probe.fY)) {
        ++depth;
      }
    }
    const bool clockwise = SignedArea(polygons[i]) > 0;
    if (clockwise == (depth % 2 == 0)) {
      out.addPath(contours[i]);
    } else {
      out.reverseAddPath(contours[i]);
    }
  }
  return out;
}

// A path from Qt's boolean operations (read even-odd) as a winding path.
SkPath FromQtResult(const QPainterPath& qt, bool inverse) {
  SkPath path = WindingFromEvenOdd(SkPathFromQPainterPath(qt.simplified()));
  path.setFillType(inverse ? SkPathFillType::kInverseWinding : SkPathFillType::kWinding);
  return path;
}

}  // namespace

bool Op(const SkPath& one, const SkPath& two, SkPathOp op, SkPath* result) {
  if (!one.isFinite() || !two.isFinite())
    return false;
  if (RectOp(one, two, op, result))
    return true;
  // Inverse fills are complements; work on the plain shapes and fold the
  // inversion into the operation (De Morgan), as the result is finite only
  // for these combinations.
  bool invOne = one.isInverseFillType();
  bool invTwo = two.isInverseFillType();
  SkPath plainOne = one.makeFillType(SkPathFillType_ConvertToNonInverse(one.getFillType()));
  SkPath plainTwo = two.makeFillType(SkPathFillType_ConvertToNonInverse(two.getFillType()));
  // Curves are flattened here, finely: Qt's own flattening inside its
  // boolean operations loses several percent of the area of small curves.
  QPainterPath a = SkPathToFlattenedQPainterPath(plainOne, kFlattenTolerance);
  QPainterPath b = SkPathToFlattenedQPainterPath(plainTwo, kFlattenTolerance);
  QPainterPath out;
  bool inverseResult = false;
  auto diff = [](const QPainterPath& x, const QPainterPath& y) { return x.subtracted(y); };
  switch (op) {
    case kIntersect_SkPathOp:
      if (!invOne && !invTwo)
        out = a.intersected(b);
      else if (invOne && !invTwo)
        out = diff(b, a);
      else if (!invOne && invTwo)
        out = diff(a, b);
      else {
        out = a.united(b);
        inverseResult = true;
      }
      break;
    case kUnion_SkPathOp:
      if (!invOne && !invTwo)
        out = a.united(b);
      else if (invOne && !invTwo) {
        out = diff(a, b);
        inverseResult = true;
      } else if (!invOne && invTwo) {
        out = diff(b, a);
        inverseResult = true;
      } else {
        out = a.intersected(b);
        inverseResult = true;
      }
      break;
    case kDifference_SkPathOp:
      if (!invOne && !invTwo)
        out = diff(a, b);
      else if (invOne && !invTwo) {
        out = a.united(b);
        inverseResult = true;
      } else if (!invOne && invTwo)
        out = a.intersected(b);
      else
        out = diff(b, a);
      break;
    case kReverseDifference_SkPathOp:
      return Op(two, one, kDifference_SkPathOp, result);
    case kXOR_SkPathOp: {
      QPainterPath x = diff(a, b).united(diff(b, a));
      out = x;
      inverseResult = invOne != invTwo;
      break;
    }
  }
  *result = FromQtResult(out, inverseResult);
  return true;
}

bool Simplify(const SkPath& path, SkPath* result) {
  if (!path.isFinite())
    return false;
  SkPath plain = path.makeFillType(SkPathFillType_ConvertToNonInverse(path.getFillType()));
  *result = FromQtResult(SkPathToFlattenedQPainterPath(plain, kFlattenTolerance),
                         path.isInverseFillType());
  return true;
}

bool AsWinding(const SkPath& path, SkPath* result) {
  return Simplify(path, result);
}
