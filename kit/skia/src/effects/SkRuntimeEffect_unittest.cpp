// Copyright Orvo Studio authors.
#include "include/effects/SkRuntimeEffect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkRuntimeKernel.h"
#include "tests/SkPixelTestUtils.h"

namespace {

using Type = SkRuntimeEffect::Uniform::Type;

// Registered once for the whole test program.
void RegisterTestKernels() {
  static bool done = false;
  if (done)
    return;
  done = true;
  // Samples its child at coord * scale, tinted by a colour.
  SkRuntimeKernels::Register(
      "test.scaled_child",
      {SkRuntimeKernel::Kind::kShader,
       {{"u_scale", Type::kFloat2}, {"u_tint", Type::kFloat4, 1, false, true}},
       {{"u_child", SkRuntimeEffect::ChildType::kShader}},
       [](const SkRuntimeKernelContext& ctx, SkPoint p) {
         const float* scale = ctx.floats(0);
         const float* tint = ctx.floats(1);
         SkPMColor4f c = ctx.evalShader(0, {p.fX * scale[0], p.fY * scale[1]});
         return SkPMColor4f{c.fR * tint[0], c.fG * tint[1], c.fB * tint[2], c.fA * tint[3]};
       },
       nullptr,
       nullptr});
  // Vertical stripes every u_period pixels of local x.
  SkRuntimeKernels::Register("test.stripes", {SkRuntimeKernel::Kind::kShader,
                                              {{"u_period", Type::kInt}},
                                              {},
                                              [](const SkRuntimeKernelContext& ctx, SkPoint p) {
                                                int period = ctx.ints(0)[0];
                                                int cell = static_cast<int>(std::floor(p.fX)) /
                                                           std::max(1, period);
                                                float v = cell % 2 ? 1.0f : 0.0f;
                                                return SkPMColor4f{v, v, v, 1};
                                              },
                                              nullptr,
                                              nullptr});
  // rgb' = a - rgb (premultiplied inversion).
  SkRuntimeKernels::Register("test.invert",
                             {SkRuntimeKernel::Kind::kColorFilter,
                              {},
                              {},
                              nullptr,
                              [](const SkRuntimeKernelContext&, SkPMColor4f c) {
                                return SkPMColor4f{c.fA - c.fR, c.fA - c.fG, c.fA - c.fB, c.fA};
                              },
                              nullptr});
  // Takes the brighter of source and destination, channel by channel.
  SkRuntimeKernels::Register("test.max",
                             {SkRuntimeKernel::Kind::kBlender,
                              {},
                              {},
                              nullptr,
                              nullptr,
                              [](const SkRuntimeKernelContext&, SkPMColor4f s, SkPMColor4f d) {
                                return SkPMColor4f{std::max(s.fR, d.fR), std::max(s.fG, d.fG),
                                                   std::max(s.fB, d.fB), std::max(s.fA, d.fA)};
                              }});
}

class SkRuntimeEffectTest : public testing::Test {
 protected:
  void SetUp() override { RegisterTestKernels(); }
};

TEST_F(SkRuntimeEffectTest, CompileErrorsNameTheProblem) {
  struct Case {
    const char* sksl;
    const char* expectedError;
  } cases[] = {
      {"half4 main(float2 p) { return half4(1); }", "error: 1: the program names no kernel"},
      {"// @kernel test.nothing\nhalf4 main(float2 p) { return half4(1); }",
       "error: 1: unknown kernel 'test.nothing'"},
      {"\n// @kernel test.invert\nhalf4 main(float2 p) { return half4(1); }",
       "error: 2: kernel 'test.invert' is not a shader"},
      {"// @kernel test.stripes\nuniform float u_period;\nhalf4 main(float2 p) { return half4(1); "
       "}",
       "error: 2: uniform 'u_period' does not match kernel 'test.stripes'"},
      {"// @kernel test.scaled_child\nuniform float2 u_scale;\nuniform shader u_child;\n",
       "error: 1: the program declares fewer uniforms than kernel 'test.scaled_child'"},
  };
  for (const Case& c : cases) {
    SkRuntimeEffect::Result result = SkRuntimeEffect::MakeForShader(SkString(c.sksl));
    EXPECT_FALSE(result.effect) << c.sksl;
    EXPECT_EQ(result.errorText.view().substr(0, strlen(c.expectedError)), c.expectedError)
        << result.errorText.c_str();
    EXPECT_TRUE(result.errorText.endsWith("\n1 error\n")) << result.errorText.c_str();
  }
}

TEST_F(SkRuntimeEffectTest, UniformsAreLaidOutAndWrittenOnlyAtTheirSize) {
  const char* sksl =
      "// @kernel test.scaled_child\n"
      "uniform float2 u_scale;\n"
      "layout(color) uniform half4 u_tint;\n"
      "uniform shader u_child;\n"
      "half4 main(float2 p) { return u_child.eval(p * u_scale) * u_tint; }\n";
  SkRuntimeEffect::Result result = SkRuntimeEffect::MakeForShader(SkString(sksl));
  ASSERT_TRUE(result.effect) << result.errorText.c_str();
  const SkRuntimeEffect::Uniform* tint = result.effect->findUniform("u_tint");
  ASSERT_TRUE(tint);
  EXPECT_EQ(tint->offset, 8u);
  EXPECT_EQ(tint->sizeInBytes(), 16u);
  EXPECT_TRUE(tint->isColor());
  EXPECT_EQ(result.effect->uniformSize(), 24u);
  EXPECT_FALSE(result.effect->findUniform("u_missing"));

  SkRuntimeShaderBuilder builder(result.effect);
  EXPECT_FALSE(builder.uniform("u_scale").set(std::array<float, 3>{1, 2, 3}.data(), 3))
      << "wrong size";
  builder.uniform("u_scale") = SkV2{0.5f, 1};
  builder.uniform("u_tint") = SkColor4f{1, 0.5f, 1, 1};
  builder.uniform("u_nothing") = 1.0f;  // ignored
  // The child: a white left half [0, 8) and transparent elsewhere.
  uint32_t pixels[16] = {};
  for (int i = 0; i < 8; ++i)
    pixels[i] = 0xFFFFFFFF;
  sk_sp<SkImage> image =
      SkImages::RasterFromPixmapCopy(SkPixmap(SkImageInfo::MakeN32Premul(16, 1), pixels, 64));
  builder.child("u_child") =
      image->makeShader(SkTileMode::kDecal, SkTileMode::kClamp, SkSamplingOptions());
  sk_sp<SkShader> shader = builder.makeShader();
  ASSERT_TRUE(shader);
  sk_sp<SkSurface> surface = sktest::MakeSurface(20, 1);
  SkPaint paint;
  paint.setShader(shader);
  surface->getCanvas()->drawPaint(paint);
  // Pixel 14: child sampled at 7.25 -> white, tinted (1, 0.5, 1).
  SkPMColor4f inside = sktest::ReadPM(surface.get(), 14, 0);
  EXPECT_NEAR(inside.fG, 0.5f, 1.0f / 255);
  EXPECT_NEAR(inside.fR, 1.0f, 1.0f / 255);
  // Pixel 17: child at 8.75 -> transparent.
  EXPECT_EQ(sktest::ReadAlpha(surface.get(), 17, 0), 0);
  // A child of the wrong kind is refused.
  SkRuntimeEffect::ChildPtr wrong[] = {
      SkRuntimeEffect::ChildPtr(SkColorFilters::Blend(SK_ColorRED, SkBlendMode::kSrc))};
  EXPECT_FALSE(result.effect->makeShader(builder.uniforms(),
                                         SkSpan<const SkRuntimeEffect::ChildPtr>(wrong, 1)));
}

TEST_F(SkRuntimeEffectTest, ShadersSeeLocalCoordinatesAndFiltersAndBlendersRun) {
  sk_sp<SkRuntimeEffect> stripes =
      SkRuntimeEffect::MakeForShader(SkString("// @kernel test.stripes\nuniform int u_period;\n"))
          .effect;
  ASSERT_TRUE(stripes);
  SkRuntimeShaderBuilder builder(stripes);
  builder.uniform("u_period") = 2;
  // Local matrix scale 2: stripes of 4 device pixels.
  SkMatrix scale = SkMatrix::Scale(2, 2);
  sk_sp<SkSurface> surface = sktest::MakeSurface(16, 1);
  SkPaint paint;
  paint.setShader(builder.makeShader(&scale));
  surface->getCanvas()->drawPaint(paint);
  for (int x = 0; x < 16; ++x)
    EXPECT_NEAR(sktest::ReadPM(surface.get(), x, 0).fR, (x / 4) % 2, 1e-3f) << x;

  sk_sp<SkRuntimeEffect> invert =
      SkRuntimeEffect::MakeForColorFilter(SkString("// @kernel test.invert\n")).effect;
  ASSERT_TRUE(invert);
  sk_sp<SkColorFilter> filter = invert->makeColorFilter(nullptr);
  SkColor4f out = filter->filterColor4f({0.25f, 0.5f, 1, 1}, nullptr, nullptr);
  EXPECT_NEAR(out.fR, 0.75f, 1e-5f);
  EXPECT_NEAR(out.fB, 0.0f, 1e-5f);

  sk_sp<SkRuntimeEffect> maxEffect =
      SkRuntimeEffect::MakeForBlender(SkString("// @kernel test.max\n")).effect;
  ASSERT_TRUE(maxEffect);
  sk_sp<SkSurface> blended = sktest::MakeSurface(1, 1);
  blended->getCanvas()->clear(SkColor4f{0.2f, 0.8f, 0.1f, 1});
  SkPaint max;
  max.setColor4f({0.6f, 0.3f, 0.1f, 1});
  max.setBlender(maxEffect->makeBlender(nullptr));
  blended->getCanvas()->drawPaint(max);
  SkPMColor4f pm = sktest::ReadPM(blended.get(), 0, 0);
  EXPECT_NEAR(pm.fR, 0.6f, 1.0f / 255);
  EXPECT_NEAR(pm.fG, 0.8f, 1.0f / 255);
}

}  // namespace
