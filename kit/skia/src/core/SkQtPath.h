// Copyright Orvo Studio authors.
#ifndef SkQtPath_DEFINED
#define SkQtPath_DEFINED

// Conversions between SkPath and QPainterPath. Conics become cubics (exact
// for quads, within 0.03% of the radius for quarter circles); the fill rule
// maps winding to Qt::WindingFill and even-odd to Qt::OddEvenFill (inverse
// fill types are the caller's business).

#include <QPainterPath>

#include "include/core/SkPath.h"

QPainterPath SkPathToQPainterPath(const SkPath& path);
// The path with its curves flattened to within `tolerance` (Qt's own
// flattening is coarser than a tenth of a pixel, which shows in
// anti-aliased edges of small arcs).
QPainterPath SkPathToFlattenedQPainterPath(const SkPath& path, float tolerance);
SkPath SkPathFromQPainterPath(const QPainterPath& path);

#endif  // SkQtPath_DEFINED
