// Copyright Orvo Studio authors.
#ifndef SkStroke_DEFINED
#define SkStroke_DEFINED

// Outlines of stroked paths: the area a pen of the paint's width, caps,
// joins and miter limit (SVG semantics: a miter longer than limit x width
// becomes a bevel) sweeps along the path, as a winding-fill path in the
// path's own space. Pure function.

#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"

SkPath SkStrokeOutline(const SkPath& path, const SkPaint& paint);

// Bounds of what a stroke of `paint` along a path with bounds `bounds` can
// cover (half the width, times the miter limit for miter joins).
SkRect SkStrokeBoundsOutset(const SkRect& bounds, const SkPaint& paint);

#endif  // SkStroke_DEFINED
