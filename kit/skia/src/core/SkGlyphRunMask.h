// Copyright Orvo Studio authors.
#ifndef SkGlyphRunMask_DEFINED
#define SkGlyphRunMask_DEFINED

// The coverage of a whole text blob as one device mask, assembled from
// cached glyph masks (SkGlyphMaskCache). Glyph origins snap to a quarter
// pixel. Where glyphs overlap their coverages add up (capped at full), so a
// blob is blended once however its glyphs touch.

#include "include/core/SkMatrix.h"
#include "src/core/SkCoverageMask.h"

class SkTextBlob;

// Whether the blob can be drawn from cached glyph masks under `ctm`: an
// affine matrix and glyphs at most 256 device pixels tall. Otherwise its
// outlines are drawn as paths.
bool SkCanUseGlyphMasks(const SkTextBlob& blob, const SkMatrix& ctm);

// The blob's coverage at (x, y) under `ctm`, clipped to `clipBounds`
// (device pixels). Empty when nothing lands inside.
SkCoverageMask SkMakeGlyphRunMask(const SkTextBlob& blob,
                                  float x,
                                  float y,
                                  const SkMatrix& ctm,
                                  const SkIRect& clipBounds);

#endif  // SkGlyphRunMask_DEFINED
