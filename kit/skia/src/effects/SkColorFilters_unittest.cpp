// Copyright Orvo Studio authors.
#include "include/core/SkColorFilter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkColorMatrix.h"
#include "tests/SkPixelTestUtils.h"

namespace {

SkColor4f Filter(const sk_sp<SkColorFilter>& filter, SkColor4f color) {
  return filter->filterColor4f(color, nullptr, nullptr);
}

void ExpectColorNear(SkColor4f actual, SkColor4f expected, float tolerance, const char* label) {
  EXPECT_NEAR(actual.fR, expected.fR, tolerance) << label;
  EXPECT_NEAR(actual.fG, expected.fG, tolerance) << label;
  EXPECT_NEAR(actual.fB, expected.fB, tolerance) << label;
  EXPECT_NEAR(actual.fA, expected.fA, tolerance) << label;
}

TEST(SkColorFiltersTest, MatrixActsOnUnpremultipliedColourAndClamps) {
  // Swap red and blue, halve alpha, add 0.25 to green.
  float m[20] = {0, 0, 1, 0,    0,                     //
                 0, 1, 0, 0,    0.25f, 1, 0, 0, 0, 0,  //
                 0, 0, 0, 0.5f, 0};
  sk_sp<SkColorFilter> filter = SkColorFilters::Matrix(m);
  ExpectColorNear(Filter(filter, {0.8f, 0.9f, 0.2f, 0.6f}), {0.2f, 1.0f, 0.8f, 0.3f}, 1e-4f,
                  "swap");
  float alpha[20];
  EXPECT_TRUE(filter->asAColorMatrix(alpha));
  EXPECT_FALSE(filter->isAlphaUnchanged());
  // Drawn, the filter sees the unpremultiplied colour of a translucent paint.
  sk_sp<SkSurface> surface = sktest::MakeSurface(1, 1);
  SkPaint paint;
  paint.setColor4f({0.8f, 0.4f, 0.2f, 0.5f});
  paint.setColorFilter(filter);
  surface->getCanvas()->drawPaint(paint);
  SkPMColor4f pm = sktest::ReadPM(surface.get(), 0, 0);
  EXPECT_NEAR(pm.fA, 0.25f, 1.0f / 255);
  EXPECT_NEAR(pm.fR, 0.2f * 0.25f, 1.0f / 255);
  EXPECT_NEAR(pm.fG, 0.65f * 0.25f, 1.0f / 255);

  SkColorMatrix a, b;
  a.setScale(0.5f, 1, 1);
  b.postTranslate(0.2f, 0, 0, 0);
  SkColorMatrix ab;
  ab.setConcat(a, b);  // b first: (r + 0.2) * 0.5
  ExpectColorNear(Filter(SkColorFilters::Matrix(ab), {0.4f, 0, 0, 1}), {0.3f, 0, 0, 1}, 1e-5f,
                  "concat");
  EXPECT_FALSE(SkColorFilters::Matrix(nullptr));
}

TEST(SkColorFiltersTest, HSLAMatrixActsOnHueSaturationLightness) {
  struct Case {
    const char* label;
    float row[4][5];  // H, S, L, A rows
    SkColor4f in, out;
  } cases[] = {
      // The identity keeps every colour.
      {"identity",
       {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}},
       {0.9f, 0.3f, 0.1f, 1},
       {0.9f, 0.3f, 0.1f, 1}},
      // Hue + 1/3: red becomes green.
      {"hue shift",
       {{1, 0, 0, 0, 1.0f / 3}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}},
       {1, 0, 0, 1},
       {0, 1, 0, 1}},
      // Saturation 0: grey of the same lightness.
      {"desaturate",
       {{1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}},
       {0.8f, 0.2f, 0.4f, 1},
       {0.5f, 0.5f, 0.5f, 1}},
      // Lightness inverted: white becomes black, alpha kept.
      {"lightness",
       {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, -1, 0, 1}, {0, 0, 0, 1, 0}},
       {1, 1, 1, 0.5f},
       {0, 0, 0, 0.5f}},
      // H' = 0.5 - H wraps: hue 2/3 (blue) maps to -1/6, i.e. magenta.
      {"hue wrap",
       {{-1, 0, 0, 0, 0.5f}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}},
       {0, 0, 1, 1},
       {1, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    sk_sp<SkColorFilter> filter = SkColorFilters::HSLAMatrix(&c.row[0][0]);
    ExpectColorNear(Filter(filter, c.in), c.out, 2e-3f, c.label);
    EXPECT_FALSE(filter->asAColorMatrix(nullptr)) << c.label;
  }
}

TEST(SkColorFiltersTest, TableLerpBlendAndCompose) {
  uint8_t invert[256];
  for (int i = 0; i < 256; ++i)
    invert[i] = static_cast<uint8_t>(255 - i);
  sk_sp<SkColorFilter> table = SkColorFilters::TableARGB(nullptr, invert, nullptr, nullptr);
  ExpectColorNear(Filter(table, {0.2f, 0.2f, 0.2f, 1}), {0.8f, 0.2f, 0.2f, 1}, 1.0f / 255,
                  "table red only");

  sk_sp<SkColorFilter> red = SkColorFilters::Blend(SK_ColorRED, SkBlendMode::kSrcIn);
  ExpectColorNear(Filter(red, {0, 1, 0, 0.5f}), {1, 0, 0, 0.5f}, 1e-5f, "src-in keeps alpha");
  // Lerp with a null destination: halfway between the colour and red.
  sk_sp<SkColorFilter> lerp = SkColorFilters::Lerp(0.5f, nullptr, red);
  ExpectColorNear(Filter(lerp, {0, 1, 0, 1}), {0.5f, 0.5f, 0, 1}, 1e-5f, "lerp");
  EXPECT_EQ(SkColorFilters::Lerp(0, nullptr, red), nullptr);
  EXPECT_EQ(SkColorFilters::Lerp(1, nullptr, red), red);
  // Compose applies the inner filter first.
  sk_sp<SkColorFilter> composed = SkColorFilters::Compose(table, red);
  ExpectColorNear(Filter(composed, {0, 1, 0, 1}), {0, 0, 0, 1}, 1.0f / 255, "table after red");
  SkColor c;
  SkBlendMode mode;
  EXPECT_TRUE(red->asAColorMode(&c, &mode));
  EXPECT_EQ(mode, SkBlendMode::kSrcIn);
}

}  // namespace
