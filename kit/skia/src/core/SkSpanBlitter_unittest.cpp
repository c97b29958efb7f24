// Copyright Orvo Studio authors.
#include "src/core/SkSpanBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

// A row whose coverage is full in its middle may be blitted as three runs:
// its edges through their coverage and the middle without any. Both must
// give the same pixels, for every mode, on both roads, for a solid colour
// and for scaled and turned images (whose shading restarts at each run).
// SkRasterDevice blits the turned and curved shapes' rows that way.
TEST(SkSpanBlitterTest, FullyCoveredMiddleWithoutCoverageMatchesTheWholeRow) {
  static sk_sp<SkImage> image = MakeSourceImage();
  constexpr int kWidth = 67;
  std::vector<uint8_t> coverage(kWidth, 255);
  const uint8_t edge[] = {3, 90, 200, 254};
  for (int i = 0; i < 4; ++i) {
    coverage[static_cast<size_t>(i)] = edge[i];
    coverage[static_cast<size_t>(kWidth - 1 - i)] = edge[i];
  }
  const int middleFirst = 4, middleEnd = kWidth - 4;
  SkMatrix turned = SkMatrix::Scale(3.7f, 0.6f);
  turned.postRotate(9);
  const struct {
    const char* name;
    sk_sp<SkShader> shader;
  } sources[] = {
      {"solid", nullptr},
      {"scaled, linear",
       image->makeShader(SkTileMode::kRepeat, SkTileMode::kMirror,
                         SkSamplingOptions(SkFilterMode::kLinear), SkMatrix::Scale(1.7f, 1.3f))},
      {"turned, linear", image->makeShader(SkTileMode::kRepeat, SkTileMode::kRepeat,
                                           SkSamplingOptions(SkFilterMode::kLinear), turned)},
      {"turned, nearest",
       image->makeShader(SkTileMode::kClamp, SkTileMode::kRepeat, SkSamplingOptions(), turned)},
  };
  for (SkColorType type : {kN32_SkColorType, kRGBA_F32_SkColorType}) {
    const SkImageInfo info = SkImageInfo::Make(kWidth + 5, 3, type, kPremul_SkAlphaType);
    for (int m = 0; m < kSkBlendModeCount; ++m) {
      const SkBlendMode mode = static_cast<SkBlendMode>(m);
      for (const auto& source : sources) {
        SCOPED_TRACE(testing::Message() << SkBlendMode_Name(mode) << ", " << source.name
                                        << (type == kN32_SkColorType ? ", N32" : ", F32"));
        SkPaint paint;
        paint.setBlendMode(mode);
        paint.setColor(SkColor4f{0.9f, 0.3f, 0.1f, 0.6f});
        paint.setShader(source.shader);
        std::vector<uint8_t> pixels[2];
        for (int split = 0; split < 2; ++split) {
          pixels[split].resize(info.computeMinByteSize());
          SkPixmap dst(info, pixels[split].data(), info.minRowBytes());
          dst.erase(SkColor4f{0.2f, 0.5f, 0.9f, 0.7f});
          std::unique_ptr<SkSpanBlitter> blitter =
              SkSpanBlitter::Make(dst, {0, 0}, paint, SkMatrix::I());
          ASSERT_TRUE(blitter);
          const int x = 3, y = 1;
          if (split) {
            blitter->blitRow(x, y, middleFirst, coverage.data());
            blitter->blitRow(x + middleFirst, y, middleEnd - middleFirst, nullptr);
            blitter->blitRow(x + middleEnd, y, kWidth - middleEnd,
                             coverage.data() + middleEnd);
          } else {
            blitter->blitRow(x, y, kWidth, coverage.data());
          }
        }
        float worst = 0;
        if (type == kN32_SkColorType) {
          for (size_t i = 0; i < pixels[0].size(); ++i)
            worst = std::max(worst, std::fabs(float(pixels[0][i]) - float(pixels[1][i])) / 255);
        } else {
          std::vector<float> a(pixels[0].size() / 4), b(pixels[1].size() / 4);
          std::memcpy(a.data(), pixels[0].data(), pixels[0].size());
          std::memcpy(b.data(), pixels[1].data(), pixels[1].size());
          for (size_t i = 0; i < a.size(); ++i)
            worst = std::max(worst, std::fabs(a[i] - b[i]));
        }
        // The 8-bit road agrees to the bit; the float road's coordinate steps
        // restart with each run, a few float ulps apart.
        EXPECT_LE(worst, type == kN32_SkColorType ? 0.0f : 1e-6f);
      }
    }
  }
}

}  // namespace
