// Copyright Orvo Studio authors.
#include "include/effects/SkImageFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"
#include "tests/SkPixelTestUtils.h"

namespace {

constexpr int kSize = 48;

// Draws a white square [16, 32)^2 through `filter` onto a transparent
// surface.
sk_sp<SkSurface> FilterSquare(sk_sp<SkImageFilter> filter, const SkMatrix& ctm = SkMatrix::I()) {
  sk_sp<SkSurface> surface = sktest::MakeSurface(kSize, kSize);
  SkCanvas* canvas = surface->getCanvas();
  canvas->concat(ctm);
  SkPaint layerPaint;
  layerPaint.setImageFilter(std::move(filter));
  canvas->saveLayer(nullptr, &layerPaint);
  SkPaint white;
  white.setColor(SK_ColorWHITE);
  canvas->drawRect(SkRect::MakeLTRB(16, 16, 32, 32), white);
  canvas->restore();
  return surface;
}

// The alpha of the square blurred by a true Gaussian, computed directly.
double ReferenceBlur(int x, int y, double sigma) {
  auto axis = [sigma](int p) {
    double sum = 0, total = 0;
    int radius = static_cast<int>(std::ceil(5 * sigma));
    for (int k = -radius; k <= radius; ++k) {
      double w = std::exp(-(k * k) / (2 * sigma * sigma));
      total += w;
      if (p + k >= 16 && p + k < 32)
        sum += w;
    }
    return sum / total;
  };
  return axis(x) * axis(y);
}

TEST(SkImageFiltersTest, BlurMatchesAReferenceGaussianConvolution) {
  struct Case {
    float sigma;
    int tolerance;  // 8-bit steps
  } cases[] = {{0.8f, 1}, {1.5f, 1}, {4.0f, 3}, {7.0f, 3}};
  for (const Case& c : cases) {
    sk_sp<SkSurface> surface = FilterSquare(SkImageFilters::Blur(c.sigma, c.sigma, nullptr));
    int worst = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        int expected = static_cast<int>(std::lround(ReferenceBlur(x, y, c.sigma) * 255));
        worst = std::max(worst, std::abs(expected - sktest::ReadAlpha(surface.get(), x, y)));
      }
    }
    EXPECT_LE(worst, c.tolerance) << "sigma " << c.sigma;
  }
  // Sigmas are in local units: under a 2x scale, sigma 0.75 blurs like 1.5.
  sk_sp<SkSurface> scaled = sktest::MakeSurface(kSize, kSize);
  SkCanvas* canvas = scaled->getCanvas();
  canvas->scale(2, 2);
  SkPaint layerPaint;
  layerPaint.setImageFilter(SkImageFilters::Blur(0.75f, 0.75f, nullptr));
  canvas->saveLayer(nullptr, &layerPaint);
  SkPaint white;
  white.setColor(SK_ColorWHITE);
  canvas->drawRect(SkRect::MakeLTRB(8, 8, 16, 16), white);
  canvas->restore();
  for (int x : {12, 15, 16, 19}) {
    EXPECT_NEAR(sktest::ReadAlpha(scaled.get(), x, 24),
                std::lround(ReferenceBlur(x, 24, 1.5) * 255), 1)
        << x;
  }
}

TEST(SkImageFiltersTest, BlurTileModeDecidesWhatLiesBeyondTheInput) {
  // A fully opaque layer cropped to the square: clamp keeps its edge
  // opaque, decal lets it fade.
  SkRect square = SkRect::MakeLTRB(16, 16, 32, 32);
  sk_sp<SkImageFilter> decal = SkImageFilters::Blur(3, 3, SkTileMode::kDecal, nullptr, square);
  sk_sp<SkImageFilter> clamp = SkImageFilters::Blur(3, 3, SkTileMode::kClamp, nullptr, square);
  EXPECT_NEAR(sktest::ReadAlpha(FilterSquare(clamp).get(), 16, 16), 255, 1);
  EXPECT_LT(sktest::ReadAlpha(FilterSquare(decal).get(), 16, 16), 100);
  EXPECT_EQ(sktest::ReadAlpha(FilterSquare(decal).get(), 14, 24), 0) << "cropped to the square";
}

TEST(SkImageFiltersTest, OffsetMergeBlendAndColorFilterCompose) {
  // A drop shadow built from the primitives: the square's alpha in red,
  // offset by (4, 6), merged under the square.
  sk_sp<SkImageFilter> shadow =
      SkImageFilters::Offset(4, 6,
                             SkImageFilters::ColorFilter(
                                 SkColorFilters::Blend(SK_ColorRED, SkBlendMode::kSrcIn), nullptr));
  sk_sp<SkSurface> surface = FilterSquare(SkImageFilters::Merge(shadow, nullptr));
  SkPMColor4f inside = sktest::ReadPM(surface.get(), 20, 20);
  SkPMColor4f shadowOnly = sktest::ReadPM(surface.get(), 34, 36);
  SkPMColor4f outside = sktest::ReadPM(surface.get(), 10, 10);
  EXPECT_NEAR(inside.fG, 1.0f, 1.0f / 255) << "the square on top";
  EXPECT_NEAR(shadowOnly.fR, 1.0f, 1.0f / 255);
  EXPECT_NEAR(shadowOnly.fG, 0.0f, 1.0f / 255);
  EXPECT_NEAR(outside.fA, 0.0f, 1.0f / 255);

  // Blend kDstIn: a gradient shader (background) kept where the content is.
  const SkPoint pts[2] = {{0, 0}, {kSize, 0}};
  const SkColor colors[2] = {SK_ColorBLUE, SK_ColorBLUE};
  sk_sp<SkImageFilter> gradient = SkImageFilters::Shader(
      SkGradientShader::MakeLinear(pts, colors, nullptr, 2, SkTileMode::kClamp));
  sk_sp<SkSurface> blended =
      FilterSquare(SkImageFilters::Blend(SkBlendMode::kDstIn, gradient, nullptr));
  EXPECT_NEAR(sktest::ReadPM(blended.get(), 20, 20).fB, 1.0f, 1.0f / 255);
  EXPECT_NEAR(sktest::ReadPM(blended.get(), 5, 5).fA, 0.0f, 1.0f / 255);
}

TEST(SkImageFiltersTest, ShaderFilterFillsItsCropEvenWithoutContent) {
  sk_sp<SkImageFilter> fill =
      SkImageFilters::Shader(SkShaders::Color(SK_ColorGREEN), SkRect::MakeLTRB(2, 3, 10, 7));
  sk_sp<SkSurface> surface = sktest::MakeSurface(12, 12);
  SkPaint paint;
  paint.setImageFilter(fill);
  surface->getCanvas()->saveLayer(nullptr, &paint);
  surface->getCanvas()->restore();  // nothing drawn in the layer
  EXPECT_EQ(sktest::ReadAlpha(surface.get(), 2, 3), 255);
  EXPECT_EQ(sktest::ReadAlpha(surface.get(), 9, 6), 255);
  EXPECT_EQ(sktest::ReadAlpha(surface.get(), 10, 6), 0);
  EXPECT_EQ(fill->computeFastBounds(SkRect::MakeWH(1, 1)), SkRect::MakeLTRB(2, 3, 10, 7));
}

TEST(SkImageFiltersTest, MatrixTransformAndConvolution) {
  // A quarter turn about (24, 24) moves the square's top-left corner
  // region to the top-right.
  SkMatrix turn = SkMatrix::RotateDeg(90, {24, 24});
  sk_sp<SkSurface> turned = FilterSquare(
      SkImageFilters::MatrixTransform(turn, SkSamplingOptions(SkFilterMode::kNearest), nullptr));
  // The square [16, 32) maps onto itself; a translated copy shows it moved.
  SkMatrix move = SkMatrix::Translate(8, 0);
  sk_sp<SkSurface> moved =
      FilterSquare(SkImageFilters::MatrixTransform(move, SkSamplingOptions(), nullptr));
  EXPECT_EQ(sktest::ReadAlpha(turned.get(), 20, 20), 255);
  EXPECT_EQ(sktest::ReadAlpha(moved.get(), 38, 20), 255);
  EXPECT_EQ(sktest::ReadAlpha(moved.get(), 18, 20), 0);

  // A 3x3 sharpen: centre 2, neighbours -1/8. Inside a flat area nothing
  // changes; at the square's corner the outside neighbours pull down.
  const float kernel[9] = {-0.125f, -0.125f, -0.125f, -0.125f, 2,
                           -0.125f, -0.125f, -0.125f, -0.125f};
  sk_sp<SkImageFilter> sharpen = SkImageFilters::MatrixConvolution(
      {3, 3}, kernel, 1, 0, {1, 1}, SkTileMode::kDecal, true, nullptr);
  sk_sp<SkSurface> sharp = FilterSquare(sharpen);
  EXPECT_EQ(sktest::ReadAlpha(sharp.get(), 24, 24), 255);
  // Pixel just outside the left edge: three neighbours inside: -3/8 -> 0.
  EXPECT_EQ(sktest::ReadAlpha(sharp.get(), 15, 24), 0);
  EXPECT_FALSE(SkImageFilters::MatrixConvolution({3, 3}, kernel, 1, 0, {3, 1}, SkTileMode::kDecal,
                                                 true, nullptr));
}

TEST(SkImageFiltersTest, FastBoundsContainEverythingTheFilterDraws) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(4, 40);
  std::uniform_real_distribution<float> amount(0, 6);
  for (int trial = 0; trial < 40; ++trial) {
    sk_sp<SkImageFilter> filter;
    switch (trial % 4) {
      case 0:
        filter = SkImageFilters::Blur(amount(random), amount(random), nullptr);
        break;
      case 1:
        filter = SkImageFilters::Offset(amount(random) - 3, amount(random) - 3, nullptr);
        break;
      case 2:
        filter = SkImageFilters::DropShadow(amount(random) - 3, amount(random), amount(random),
                                            amount(random), SK_ColorBLACK, nullptr);
        break;
      default:
        filter = SkImageFilters::MatrixTransform(SkMatrix::RotateDeg(amount(random) * 10, {24, 24}),
                                                 SkSamplingOptions(SkFilterMode::kLinear), nullptr);
        break;
    }
    float l = coordinate(random), t = coordinate(random);
    SkRect content = SkRect::MakeLTRB(l, t, l + amount(random) + 1, t + amount(random) + 1);
    SkRect bounds = filter->computeFastBounds(content);
    sk_sp<SkSurface> surface = sktest::MakeSurface(kSize, kSize);
    SkPaint paint;
    paint.setImageFilter(filter);
    paint.setAntiAlias(true);
    surface->getCanvas()->drawRect(content, paint);
    SkIRect allowed = bounds.roundOut();
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (!allowed.contains(x, y)) {
          ASSERT_EQ(sktest::ReadAlpha(surface.get(), x, y), 0)
              << "trial " << trial << " pixel " << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
