// Copyright Orvo Studio authors.
#ifndef SkPixelIO_DEFINED
#define SkPixelIO_DEFINED

// Row conversion between stored pixels of any supported colour type and
// premultiplied float RGBA (SkPMColor4f), in the pixels' own colour space.
// Unpremultiplied sources are premultiplied on load and unpremultiplied on
// store; types without alpha load as opaque and drop alpha on store.

#include "include/core/SkColor.h"
#include "include/core/SkImageInfo.h"

// True for colour types these functions read and write.
bool SkPixelIOSupports(SkColorType ct);

void SkLoadPixelRow(SkColorType ct, SkAlphaType at, const void* src, int count, SkPMColor4f* dst);
// Values are clamped to the destination's range (0..1 for normalised types).
void SkStorePixelRow(SkColorType ct, SkAlphaType at, const SkPMColor4f* src, int count, void* dst);

// Half-float conversions used by the F16 types.
float SkHalfToFloat(uint16_t h);
uint16_t SkFloatToHalf(float f);

#endif  // SkPixelIO_DEFINED
