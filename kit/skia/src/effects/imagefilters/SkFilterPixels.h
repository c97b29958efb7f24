// Copyright Orvo Studio authors.
#ifndef SkFilterPixels_DEFINED
#define SkFilterPixels_DEFINED

// Pixel helpers shared by the image filters.

#include "include/core/SkBlender.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkTileMode.h"
#include "src/core/SkFilterResult.h"

// Blends `src` onto `dst` (both device placed) with `blender`, over dst's
// bounds only.
void SkFilterComposite(const SkFilterResult& src,
                       const SkFilterResult& dst,
                       const SkBlender* blender);

// Premultiplied colour of `image` at device pixel (x, y) with the tile mode
// applied relative to `tileBounds` (the image is transparent outside its
// own bounds).
SkPMColor4f SkFilterFetch(const SkFilterResult& image,
                          int x,
                          int y,
                          const SkIRect& tileBounds,
                          SkTileMode mode);

// Packs a premultiplied colour into N32, keeping it premultiplied.
uint32_t SkFilterPack(const SkPMColor4f& c);

// The device axis scales of a matrix (lengths of the mapped unit vectors).
SkSize SkFilterAxisScales(const SkMatrix& ctm);

#endif  // SkFilterPixels_DEFINED
