// Copyright Orvo Studio authors.
#ifndef SkPathOps_DEFINED
#define SkPathOps_DEFINED

// Boolean operations on paths. Curves are flattened to within a tenth of a
// unit before the operation, so results are polygons (rectangles stay
// exact). The result uses the winding fill unless it is inverse.

#include "include/core/SkPath.h"

enum SkPathOp {
  kDifference_SkPathOp,         // subtract the op path from the first path
  kIntersect_SkPathOp,          // intersect the two paths
  kUnion_SkPathOp,              // union (inclusive-or) the two paths
  kXOR_SkPathOp,                // exclusive-or the two paths
  kReverseDifference_SkPathOp,  // subtract the first path from the op path
};

// Writes `one` op `two` to `result`; false (result untouched) when an input
// is not finite.
bool SK_API Op(const SkPath& one, const SkPath& two, SkPathOp op, SkPath* result);
// Resolves self-overlaps into a winding-fill path with the same area.
bool SK_API Simplify(const SkPath& path, SkPath* result);
bool SK_API AsWinding(const SkPath& path, SkPath* result);

#endif  // SkPathOps_DEFINED
