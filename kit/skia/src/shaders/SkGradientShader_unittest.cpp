// Copyright Orvo Studio authors.
#include "include/effects/SkGradientShader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "tests/SkPixelTestUtils.h"

namespace {

SkPMColor4f ShadeOnePixel(sk_sp<SkShader> shader, float x, float y) {
  // The device pixel whose centre is (x, y).
  sk_sp<SkSurface> surface = sktest::MakeSurface(64, 64);
  SkPaint paint;
  paint.setShader(std::move(shader));
  surface->getCanvas()->drawPaint(paint);
  return sktest::ReadPM(surface.get(), static_cast<int>(x), static_cast<int>(y));
}

TEST(SkGradientShaderTest, LinearInterpolatesUnpremultipliedBetweenStops) {
  const SkPoint pts[2] = {{0, 0}, {64, 0}};
  const SkColor colors[2] = {SK_ColorBLACK, SK_ColorWHITE};
  sk_sp<SkShader> shader =
      SkGradientShader::MakeLinear(pts, colors, nullptr, 2, SkTileMode::kClamp);
  ASSERT_TRUE(shader);
  for (int x : {0, 16, 31, 47, 63}) {
    float t = (x + 0.5f) / 64;
    EXPECT_NEAR(ShadeOnePixel(shader, static_cast<float>(x), 5).fR, t, 1.0f / 255) << "x = " << x;
  }
  // Transparent red to opaque blue, interpolated unpremultiplied: halfway
  // the colour is purple at half alpha, unless asked for premul.
  const SkColor fade[2] = {SkColorSetARGB(0, 255, 0, 0), SK_ColorBLUE};
  sk_sp<SkShader> unpremul =
      SkGradientShader::MakeLinear(pts, fade, nullptr, 2, SkTileMode::kClamp);
  sk_sp<SkShader> premul = SkGradientShader::MakeLinear(
      pts, fade, nullptr, 2, SkTileMode::kClamp, SkGradientShader::kInterpolateColorsInPremul_Flag);
  SkPMColor4f mid = ShadeOnePixel(unpremul, 32, 0);
  EXPECT_NEAR(mid.fA, 0.5f, 2.0f / 255);
  EXPECT_NEAR(mid.fR, 0.25f, 2.0f / 255);
  SkPMColor4f midPremul = ShadeOnePixel(premul, 32, 0);
  EXPECT_NEAR(midPremul.fR, 0.0f, 1.0f / 255);
  EXPECT_NEAR(midPremul.fB, 0.5f, 2.0f / 255);
}

TEST(SkGradientShaderTest, StopsAreSanitisedAndTileModesApply) {
  const SkPoint pts[2] = {{16, 0}, {48, 0}};
  const SkColor colors[3] = {SK_ColorRED, SK_ColorGREEN, SK_ColorBLUE};
  // Positions 0.5, 0.2, 1.4 become 0.5, 0.5, 1: red up to the middle, then a
  // hard step to green.
  const SkScalar pos[3] = {0.5f, 0.2f, 1.4f};
  sk_sp<SkShader> shader = SkGradientShader::MakeLinear(pts, colors, pos, 3, SkTileMode::kClamp);
  EXPECT_NEAR(ShadeOnePixel(shader, 20, 0).fR, 1.0f, 1.0f / 255);
  // Pixel 33: t = 17.5 / 32 lies in the green-to-blue segment [0.5, 1].
  SkPMColor4f afterStep = ShadeOnePixel(shader, 33, 0);
  float f = (17.5f / 32 - 0.5f) / 0.5f;
  EXPECT_NEAR(afterStep.fR, 0.0f, 1.0f / 255);
  EXPECT_NEAR(afterStep.fG, 1 - f, 1.0f / 255);
  EXPECT_NEAR(afterStep.fB, f, 1.0f / 255);
  struct Case {
    SkTileMode mode;
    float expectedRed, expectedAlpha;  // at x = 4.5: t = -0.36
  } cases[] = {{SkTileMode::kClamp, 1, 1}, {SkTileMode::kDecal, 0, 0}};
  const SkColor two[2] = {SK_ColorRED, SK_ColorBLUE};
  for (const Case& c : cases) {
    sk_sp<SkShader> tiled = SkGradientShader::MakeLinear(pts, two, nullptr, 2, c.mode);
    SkPMColor4f pm = ShadeOnePixel(tiled, 4, 0);
    EXPECT_NEAR(pm.fR, c.expectedRed, 1.0f / 255);
    EXPECT_NEAR(pm.fA, c.expectedAlpha, 1.0f / 255);
  }
  // Repeat: t = -0.36 -> 0.64; mirror: -> 0.36.
  EXPECT_NEAR(
      ShadeOnePixel(SkGradientShader::MakeLinear(pts, two, nullptr, 2, SkTileMode::kRepeat), 4, 0)
          .fB,
      0.64f, 2.0f / 255);
  EXPECT_NEAR(
      ShadeOnePixel(SkGradientShader::MakeLinear(pts, two, nullptr, 2, SkTileMode::kMirror), 4, 0)
          .fB,
      0.36f, 2.0f / 255);
}

TEST(SkGradientShaderTest, RadialConicalAndSweepParameters) {
  const SkColor colors[2] = {SK_ColorBLACK, SK_ColorWHITE};
  sk_sp<SkShader> radial =
      SkGradientShader::MakeRadial({32, 32}, 20, colors, nullptr, 2, SkTileMode::kClamp);
  // Pixel (42, 32): centre 10.5 from the centre, t = 0.525.
  EXPECT_NEAR(ShadeOnePixel(radial, 42, 32).fR, 0.525f, 2.0f / 255);
  // A conical gradient from a point to a circle equals the radial one.
  sk_sp<SkShader> conical = SkGradientShader::MakeTwoPointConical({32, 32}, 0, {32, 32}, 20, colors,
                                                                  nullptr, 2, SkTileMode::kClamp);
  EXPECT_NEAR(ShadeOnePixel(conical, 42, 32).fR, 0.525f, 2.0f / 255);
  // Two circles side by side: on the segment between the centres t grows
  // linearly with the centre.
  sk_sp<SkShader> moving = SkGradientShader::MakeTwoPointConical({10, 32}, 5, {50, 32}, 5, colors,
                                                                 nullptr, 2, SkTileMode::kClamp);
  EXPECT_NEAR(ShadeOnePixel(moving, 30, 32).fR, (30.5f - 10 + 5) / 40, 2.0f / 255);
  // Sweep: straight below the centre is a quarter turn clockwise.
  sk_sp<SkShader> sweep = SkGradientShader::MakeSweep(32, 32, colors, nullptr, 2);
  EXPECT_NEAR(ShadeOnePixel(sweep, 32, 50).fR, 0.25f, 3.0f / 255);
  // Degenerate geometry: clamp shows the last colour.
  sk_sp<SkShader> flat =
      SkGradientShader::MakeRadial({32, 32}, 0, colors, nullptr, 2, SkTileMode::kClamp);
  EXPECT_NEAR(ShadeOnePixel(flat, 1, 1).fR, 1.0f, 1.0f / 255);
  EXPECT_FALSE(SkGradientShader::MakeRadial({32, 32}, -1, colors, nullptr, 2, SkTileMode::kClamp));
}

}  // namespace
