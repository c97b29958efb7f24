// Copyright Orvo Studio authors.
#include "include/pathops/SkPathOps.h"

#include "src/core/SkQtPath.h"

namespace {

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
  QPainterPath a = SkPathToQPainterPath(plainOne);
  QPainterPath b = SkPathToQPainterPath(plainTwo);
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
  SkPath path = SkPathFromQPainterPath(out.simplified());
  path.setFillType(inverseResult ? SkPathFillType::kInverseWinding : SkPathFillType::kWinding);
  *result = std::move(path);
  return true;
}

bool Simplify(const SkPath& path, SkPath* result) {
  if (!path.isFinite())
    return false;
  SkPath plain = path.makeFillType(SkPathFillType_ConvertToNonInverse(path.getFillType()));
  SkPath out = SkPathFromQPainterPath(SkPathToQPainterPath(plain).simplified());
  out.setFillType(path.isInverseFillType() ? SkPathFillType::kInverseWinding
                                           : SkPathFillType::kWinding);
  *result = std::move(out);
  return true;
}

bool AsWinding(const SkPath& path, SkPath* result) {
  return Simplify(path, result);
}
