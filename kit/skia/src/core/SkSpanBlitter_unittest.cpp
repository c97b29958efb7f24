// Copyright Orvo Studio authors.
#include "src/core/SkSpanBlitter.h"

#include <gtest/gtest.h>

#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkSurface.h"

namespace {

// A translucent image with a different colour in every pixel.
sk_sp<SkImage> MakeSourceImage() {
  sk_sp<SkSurface> surface =
      SkSurfaces::Raster(SkImageInfo::MakeN32Premul(16, 16, SkColorSpace::MakeSRGB()));
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      SkPaint paint;
      paint.setColor(SkColorSetARGB(static_cast<U8CPU>(40 + 13 * x), static_cast<U8CPU>(16 * y),
                                    static_cast<U8CPU>(255 - 16 * x),
                                    static_cast<U8CPU>(8 * (x + y))));
      surface->getCanvas()->drawRect(SkRect::MakeXYWH(x, y, 1, 1), paint);
    }
  }
  return surface->makeImageSnapshot();
}

// Draws the same scene on an 8-bit surface (the integer road) and a float
// surface (the float road) and returns the largest channel difference.
float RoadDifference(SkBlendMode mode, bool useImage) {
  static sk_sp<SkImage> image = MakeSourceImage();
  const SkColorType types[2] = {kN32_SkColorType, kRGBA_F32_SkColorType};
  std::vector<SkColor4f> pixels[2];
  for (int t = 0; t < 2; ++t) {
    sk_sp<SkSurface> surface = SkSurfaces::Raster(
        SkImageInfo::Make(16, 16, types[t], kPremul_SkAlphaType, SkColorSpace::MakeSRGB()));
    SkCanvas* canvas = surface->getCanvas();
    canvas->clear(SkColor4f{0.2f, 0.5f, 0.9f, 0.7f});
    SkPaint paint;
    paint.setAntiAlias(true);  // partial coverage along the circle's edge
    paint.setBlendMode(mode);
    paint.setColor(SkColor4f{0.9f, 0.3f, 0.1f, 0.6f});
    if (useImage) {
      paint.setColor(SkColor4f{0, 0, 0, 0.8f});
      paint.setShader(image->makeShader(SkSamplingOptions()));
    }
    canvas->drawCircle(8, 8, 6.3f, paint);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        SkColor4f c;
        float rgba[4];
        surface->readPixels(SkImageInfo::Make(1, 1, kRGBA_F32_SkColorType, kPremul_SkAlphaType,
                                              SkColorSpace::MakeSRGB()),
                            rgba, 16, x, y);
        c = {rgba[0], rgba[1], rgba[2], rgba[3]};
        pixels[t].push_back(c);
      }
    }
  }
  float worst = 0;
  for (size_t i = 0; i < pixels[0].size(); ++i) {
    for (int c = 0; c < 4; ++c)
      worst = std::max(worst, std::fabs(pixels[0][i][c] - pixels[1][i][c]));
  }
  return worst;
}

TEST(SkSpanBlitterTest, IntegerAndFloatRoadsAgree) {
  // Every mode with a solid colour and with an image shader, under partial
  // coverage: the 8-bit result stays within two steps of the float one
  // (one for storing the destination, one for the arithmetic).
  for (int m = 0; m < kSkBlendModeCount; ++m) {
    SkBlendMode mode = static_cast<SkBlendMode>(m);
    for (bool useImage : {false, true}) {
      EXPECT_LE(RoadDifference(mode, useImage), 2.5f / 255)
          << SkBlendMode_Name(mode) << (useImage ? " image" : " solid");
    }
  }
}

}  // namespace
