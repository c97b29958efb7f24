// Copyright Orvo Studio authors.
#include "tests/SkPixelTestUtils.h"

namespace sktest {

sk_sp<SkSurface> MakeSurface(int width, int height) {
  return SkSurfaces::Raster(SkImageInfo::MakeN32Premul(width, height, SkColorSpace::MakeSRGB()));
}

SkPMColor4f ReadPM(SkSurface* surface, int x, int y) {
  uint32_t pixel = 0;
  SkImageInfo info = SkImageInfo::Make(1, 1, kBGRA_8888_SkColorType, kPremul_SkAlphaType,
                                       SkColorSpace::MakeSRGB());
  surface->readPixels(info, &pixel, 4, x, y);
  return SkPMColor4f::FromPMColor(pixel);
}

int ReadAlpha(SkSurface* surface, int x, int y) {
  return static_cast<int>(ReadPM(surface, x, y).fA * 255 + 0.5f);
}

float CoverageBySampling(int x, int y, const std::function<bool(double, double)>& inside, int n) {
  int hits = 0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      if (inside(x + (i + 0.5) / n, y + (j + 0.5) / n))
        ++hits;
    }
  }
  return static_cast<float>(hits) / (n * n);
}

}  // namespace sktest
