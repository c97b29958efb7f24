// Copyright Orvo Studio authors.
#ifndef SkPixelTestUtils_DEFINED
#define SkPixelTestUtils_DEFINED

// Helpers for pixel tests: N32 surfaces and premultiplied read-back.

#include <functional>

#include "include/core/SkColor.h"
#include "include/core/SkSurface.h"

namespace sktest {

// A transparent 8-bit premultiplied sRGB surface.
sk_sp<SkSurface> MakeSurface(int width, int height);
// Premultiplied colour of one pixel, as floats in [0, 1].
SkPMColor4f ReadPM(SkSurface* surface, int x, int y);
// Alpha of one pixel as a byte.
int ReadAlpha(SkSurface* surface, int x, int y);
// Fraction of pixel (x, y) covered by `inside`, estimated on an n x n grid
// of sample points (n = 64: within 1/64 along edges).
float CoverageBySampling(int x,
                         int y,
                         const std::function<bool(double, double)>& inside,
                         int n = 64);

}  // namespace sktest

#endif  // SkPixelTestUtils_DEFINED
