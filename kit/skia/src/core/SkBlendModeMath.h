// Copyright Orvo Studio authors.
#ifndef SkBlendModeMath_DEFINED
#define SkBlendModeMath_DEFINED

// Blend-mode arithmetic on premultiplied float colours, following the W3C
// compositing formulas (separable and non-separable modes) in their
// premultiplied form. Pure functions.

#include "include/core/SkBlendMode.h"
#include "include/core/SkColor.h"

// dst[i] = mode(src[i], dst[i]).
void SkBlendSpan(SkBlendMode mode, const SkPMColor4f* src, SkPMColor4f* dst, int count);
SkPMColor4f SkBlendColor(SkBlendMode mode, SkPMColor4f src, SkPMColor4f dst);

// True when the result's alpha and colour never depend on destination
// pixels outside the source's coverage (so a transparent source leaves the
// destination unchanged).
bool SkBlendModeIsTransparentSourceNoOp(SkBlendMode mode);
// True for modes whose result is the source wherever the source is opaque.
bool SkBlendModeOpaqueSourceReplaces(SkBlendMode mode);

#endif  // SkBlendModeMath_DEFINED
