// Copyright Orvo Studio authors.
#ifndef SkScan_DEFINED
#define SkScan_DEFINED

// Scan conversion of device-space geometry into coverage, through Qt's
// raster engine: anti-aliased coverage is the exact area fraction (to
// 1/256 of a pixel); aliased fills take the pixels whose centres lie
// inside, a centre exactly on a left or top edge being outside. Pure
// functions; safe to call from several threads on separate masks.

#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "src/core/SkCoverageMask.h"

// Coverage of `devPath` (its fill type, inverse included) over `bounds` of
// `mask`, written into the rows of `mask` that `bounds` covers (which must
// lie inside the mask). Rows are overwritten, not accumulated.
void SkScanFillPath(const SkPath& devPath,
                    bool antiAlias,
                    const SkIRect& bounds,
                    SkCoverageMask* mask);

// One-pixel-wide strokes of the path's segments (a hairline). `cap` extends
// open ends by half a pixel for square caps and adds round ends.
void SkScanHairline(const SkPath& devPath,
                    bool antiAlias,
                    SkPaint::Cap cap,
                    const SkIRect& bounds,
                    SkCoverageMask* mask);

// The device pixels a fill of `devPath` can touch (for inverse fills: all
// of `clip`).
SkIRect SkScanPathBounds(const SkPath& devPath, bool antiAlias, const SkIRect& clip);

#endif  // SkScan_DEFINED
