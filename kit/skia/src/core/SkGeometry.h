// Copyright Orvo Studio authors.
#ifndef SkGeometry_DEFINED
#define SkGeometry_DEFINED

// Curve helpers shared by paths and the rasteriser: evaluation, flattening
// into polylines within a tolerance, extrema for tight bounds, arcs as
// conics. Pure functions.

#include <vector>

#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"

struct SkConic {
  SkPoint fPts[3];
  SkScalar fW;
};

SkPoint SkEvalQuad(const SkPoint pts[3], SkScalar t);
SkPoint SkEvalConic(const SkPoint pts[3], SkScalar w, SkScalar t);
SkPoint SkEvalCubic(const SkPoint pts[4], SkScalar t);

// Appends points along the curve (excluding pts[0]) so that no chord is
// further than `tolerance` from the curve.
void SkFlattenQuad(const SkPoint pts[3], SkScalar tolerance, std::vector<SkPoint>* out);
void SkFlattenConic(const SkPoint pts[3],
                    SkScalar w,
                    SkScalar tolerance,
                    std::vector<SkPoint>* out);
void SkFlattenCubic(const SkPoint pts[4], SkScalar tolerance, std::vector<SkPoint>* out);

// Appends the end point and every interior extremum of the curve.
void SkQuadExtrema(const SkPoint pts[3], std::vector<SkPoint>* out);
void SkConicExtrema(const SkPoint pts[3], SkScalar w, std::vector<SkPoint>* out);
void SkCubicExtrema(const SkPoint pts[4], std::vector<SkPoint>* out);

// The arc of `oval` from `startAngle` sweeping `sweepAngle` degrees
// (clockwise in y-down coordinates) as conics of at most 90 degrees each.
// An empty list means the arc is a single point or the oval is empty.
void SkBuildArcConics(const SkRect& oval,
                      SkScalar startAngle,
                      SkScalar sweepAngle,
                      SkPoint* start,
                      SkPoint* end,
                      std::vector<SkConic>* conics);

// Cubic control points that approximate a conic (exact for w = 1).
void SkConicToCubic(const SkPoint pts[3], SkScalar w, SkPoint cubic[4]);

#endif  // SkGeometry_DEFINED
