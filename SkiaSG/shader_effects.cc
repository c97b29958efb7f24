// Copyright Orvo Studio authors.
#include "SkiaSG/shader_effects.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "SkiaSG/graphics_utils.h"
#include "base/check.h"
#include "base/logging.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPicture.h"
#include "include/core/SkPictureRecorder.h"
#include "include/effects/SkRuntimeKernel.h"
#include "modules/sksg/include/SkSGBlurImageFilter.h"
#include "modules/sksg/include/SkSGGroup.h"
#include "modules/sksg/include/SkSGImageFilterEffect.h"

namespace SkiaSG {

namespace {

using Type = SkRuntimeEffect::Uniform::Type;
using Color = SkPMColor4f;

// The programs name the C++ kernels that evaluate them (kit/skia runs
// runtime effects through registered kernels); their declarations must match.
constexpr char kChromaKeySkSL[] =
    "// @kernel orvo.chroma_key\n"
    "uniform shader u_texture;\n"
    "uniform float3 u_keyColor;\n"
    "uniform float u_threshold;\n"
    "uniform float u_feather;\n"
    "uniform float u_tolerance;\n"
    "uniform float u_edgeBlend;\n"
    "half4 main(float2 p) { return u_texture.eval(p); }\n";

constexpr char kCompositeFadeSkSL[] =
    "// @kernel orvo.composite_fade\n"
    "uniform shader u_shaderA;\n"
    "uniform shader u_shaderB;\n"
    "uniform float u_factor;\n"
    "half4 main(float2 p) { return mix(u_shaderA.eval(p), u_shaderB.eval(p), u_factor); }\n";

constexpr char kCompositeMorphSkSL[] =
    "// @kernel orvo.composite_morph\n"
    "uniform shader u_shaderA;\n"
    "uniform shader u_shaderB;\n"
    "uniform float u_factor;\n"
    "uniform float u_strength;\n"
    "half4 main(float2 p) { return u_shaderA.eval(p); }\n";

constexpr char kStingerSkSL[] =
    "// @kernel orvo.stinger\n"
    "uniform shader u_shaderA;\n"
    "uniform shader u_shaderB;\n"
    "uniform shader u_stinger;\n"
    "uniform float u_factor;\n"
    "uniform float u_durationMs;\n"
    "uniform float u_midPointMs;\n"
    "uniform float u_trackMatteMode;\n"
    "uniform float u_invertMatte;\n"
    "uniform float3 u_chromaKeyColor;\n"
    "uniform float2 u_boundsSize;\n"
    "half4 main(float2 p) { return u_shaderA.eval(p); }\n";

float SmoothStep(float edge0, float edge1, float x) {
  if (edge1 <= edge0)
    return x < edge0 ? 0.0f : 1.0f;
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Color Mix(const Color& a, const Color& b, float t) {
  return {a.fR + (b.fR - a.fR) * t, a.fG + (b.fG - a.fG) * t, a.fB + (b.fB - a.fB) * t,
          a.fA + (b.fA - a.fA) * t};
}

Color Over(const Color& s, const Color& d) {
  const float k = 1 - s.fA;
  return {s.fR + d.fR * k, s.fG + d.fG * k, s.fB + d.fB * k, s.fA + d.fA * k};
}

struct Rgb {
  float r, g, b;
};

Rgb Unpremultiplied(const Color& c) {
  if (c.fA <= 0)
    return {0, 0, 0};
  return {c.fR / c.fA, c.fG / c.fA, c.fB / c.fA};
}

// (Y, Cb, Cr), studio range.
std::array<float, 3> StudioYCbCr(const Rgb& c) {
  return {(65.481f * c.r + 128.553f * c.g + 24.966f * c.b) / 255 + 16.0f / 255,
          (-37.797f * c.r - 74.203f * c.g + 112.0f * c.b) / 255 + 128.0f / 255,
          (112.0f * c.r - 93.786f * c.g - 18.214f * c.b) / 255 + 128.0f / 255};
}

// (Y, Cb, Cr), full range.
std::array<float, 3> FullYCbCr(const Rgb& c) {
  return {0.299f * c.r + 0.587f * c.g + 0.114f * c.b,
          -0.168736f * c.r - 0.331264f * c.g + 0.5f * c.b + 0.5f,
          0.5f * c.r - 0.418688f * c.g - 0.081312f * c.b + 0.5f};
}

float KeyDistance(const std::array<float, 3>& c, const std::array<float, 3>& key, float y_weight) {
  return std::hypot(c[1] - key[1], c[2] - key[2]) + std::abs(c[0] - key[0]) * y_weight;
}

Color ChromaKey(const SkRuntimeKernelContext& ctx, SkPoint p) {
  const Color texel = ctx.evalShader(0, p);
  const Rgb c = Unpremultiplied(texel);
  const float* key = ctx.floats(0);
  const float threshold = ctx.floats(1)[0];
  const float feather = ctx.floats(2)[0];
  const float tolerance = ctx.floats(3)[0];
  const float edge_blend = ctx.floats(4)[0];
  const float diff = KeyDistance(StudioYCbCr(c), StudioYCbCr({key[0], key[1], key[2]}), tolerance);
  const float mask = SmoothStep(threshold, threshold + feather, diff);
  const float f = SmoothStep(1 - edge_blend, 1, mask);
  return {c.r * f, c.g * f, c.b * f, texel.fA * f};
}

Color Morph(const SkRuntimeKernelContext& ctx, SkPoint p) {
  const float factor = ctx.floats(0)[0];
  const float strength = ctx.floats(1)[0];
  const Color a = ctx.evalShader(0, p);
  const Color b = ctx.evalShader(1, p);
  const float oax = (a.fR + a.fB) * 0.5f * 2 - 1, oay = (a.fG + a.fB) * 0.5f * 2 - 1;
  const float obx = (b.fR + b.fB) * 0.5f * 2 - 1, oby = (b.fG + b.fB) * 0.5f * 2 - 1;
  const float ocx = (oax + obx) * 0.5f * strength, ocy = (oay + oby) * 0.5f * strength;
  const Color from_a = ctx.evalShader(0, {p.fX + ocx * factor, p.fY + ocy * factor});
  const Color from_b = ctx.evalShader(1, {p.fX - ocx * (1 - factor), p.fY - ocy * (1 - factor)});
  return Mix(from_a, from_b, factor);
}

Color KeyedStinger(const Color& s, const float* key_color, bool invert) {
  const Rgb c = Unpremultiplied(s);
  const Rgb key{key_color[0], key_color[1], key_color[2]};
  const float diff = KeyDistance(FullYCbCr(c), FullYCbCr(key), 0.35f);
  float alpha = SmoothStep(0.10f, 0.22f, diff) * s.fA;
  if (invert)
    alpha = 1 - alpha;
  alpha = std::clamp(alpha, 0.0f, s.fA);
  float rgb[3] = {c.r, c.g, c.b};
  if (s.fA > 0) {
    const float m = std::clamp(alpha / s.fA, 0.0f, 1.0f);
    const float k = std::clamp((1 - m) * 1.5f, 0.0f, 1.0f);
    const int dominant = key.g >= key.r && key.g >= key.b   ? 1
                         : key.r >= key.g && key.r >= key.b ? 0
                                                            : 2;
    const float others = std::max(rgb[(dominant + 1) % 3], rgb[(dominant + 2) % 3]);
    const float channel = rgb[dominant];
    rgb[dominant] = channel + (std::min(channel, others) - channel) * k;
  }
  return {rgb[0] * alpha, rgb[1] * alpha, rgb[2] * alpha, alpha};
}

Color Stinger(const SkRuntimeKernelContext& ctx, SkPoint p) {
  const float factor = ctx.floats(0)[0];
  const float duration = ctx.floats(1)[0];
  const float midpoint = ctx.floats(2)[0];
  const int mode = static_cast<int>(ctx.floats(3)[0]);
  const bool invert = ctx.floats(4)[0] > 0.5f;
  const float* key = ctx.floats(5);
  const float* size = ctx.floats(6);
  const Color a = ctx.evalShader(0, p);
  const Color b = ctx.evalShader(1, p);
  const float progress = std::clamp(factor, 0.0f, 1.0f) * std::max(duration, 1.0f);
  const float cut = progress >= midpoint ? 1.0f : 0.0f;
  if (mode == 0)
    return Over(ctx.evalShader(2, p), Mix(a, b, cut));
  if (mode == 4)
    return Over(KeyedStinger(ctx.evalShader(2, p), key, invert), Mix(a, b, cut));
  const SkPoint matte_at = mode == 1   ? SkPoint{p.fX * 0.5f + size[0] * 0.5f, p.fY}
                           : mode == 2 ? SkPoint{p.fX, p.fY * 0.5f + size[1] * 0.5f}
                                       : p;
  const Color matte_texel = ctx.evalShader(2, matte_at);
  const Rgb m = Unpremultiplied(matte_texel);
  float matte =
      std::clamp((0.2126f * m.r + 0.7152f * m.g + 0.0722f * m.b) * matte_texel.fA, 0.0f, 1.0f);
  if (invert)
    matte = 1 - matte;
  const Color scene = Mix(a, b, matte);
  if (mode == 3)
    return scene;
  const SkPoint colour_at = mode == 1 ? SkPoint{p.fX * 0.5f, p.fY} : SkPoint{p.fX, p.fY * 0.5f};
  return Over(ctx.evalShader(2, colour_at), scene);
}

void RegisterKernels() {
  static std::once_flag once;
  std::call_once(once, [] {
    const auto shader = SkRuntimeEffect::ChildType::kShader;
    SkRuntimeKernels::Register("orvo.chroma_key", {SkRuntimeKernel::Kind::kShader,
                                                   {{"u_keyColor", Type::kFloat3},
                                                    {"u_threshold", Type::kFloat},
                                                    {"u_feather", Type::kFloat},
                                                    {"u_tolerance", Type::kFloat},
                                                    {"u_edgeBlend", Type::kFloat}},
                                                   {{"u_texture", shader}},
                                                   ChromaKey,
                                                   nullptr,
                                                   nullptr});
    SkRuntimeKernels::Register("orvo.composite_fade",
                               {SkRuntimeKernel::Kind::kShader,
                                {{"u_factor", Type::kFloat}},
                                {{"u_shaderA", shader}, {"u_shaderB", shader}},
                                [](const SkRuntimeKernelContext& ctx, SkPoint p) {
                                  return Mix(ctx.evalShader(0, p), ctx.evalShader(1, p),
                                             ctx.floats(0)[0]);
                                },
                                nullptr,
                                nullptr});
    SkRuntimeKernels::Register("orvo.composite_morph",
                               {SkRuntimeKernel::Kind::kShader,
                                {{"u_factor", Type::kFloat}, {"u_strength", Type::kFloat}},
                                {{"u_shaderA", shader}, {"u_shaderB", shader}},
                                Morph,
                                nullptr,
                                nullptr});
    SkRuntimeKernels::Register(
        "orvo.stinger", {SkRuntimeKernel::Kind::kShader,
                         {{"u_factor", Type::kFloat},
                          {"u_durationMs", Type::kFloat},
                          {"u_midPointMs", Type::kFloat},
                          {"u_trackMatteMode", Type::kFloat},
                          {"u_invertMatte", Type::kFloat},
                          {"u_chromaKeyColor", Type::kFloat3},
                          {"u_boundsSize", Type::kFloat2}},
                         {{"u_shaderA", shader}, {"u_shaderB", shader}, {"u_stinger", shader}},
                         Stinger,
                         nullptr,
                         nullptr});
  });
}

// RGB of an ARGB colour scaled into 0..1. Stored colours are 8-bit; the
// shaders compare against colours of the unit range.
std::array<float, 3> UnitRgb(state::Color color) {
  return {((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f};
}

sk_sp<SkShader> PictureShader(const sk_sp<SkPicture>& picture) {
  return picture->makeShader(SkTileMode::kDecal, SkTileMode::kDecal, SkFilterMode::kLinear, nullptr,
                             nullptr);
}

// Writes a uniform only when the program declares it with this size, as the
// effects of this family expect.
template <typename T>
void SetUniform(SkRuntimeShaderBuilder& builder, const char* name, const T& value) {
  const SkRuntimeEffect::Uniform* uniform = builder.effect()->findUniform(name);
  if (uniform && uniform->sizeInBytes() == sizeof(T))
    builder.uniform(name) = value;
}

void SetChild(SkRuntimeShaderBuilder& builder, const char* name, sk_sp<SkShader> shader) {
  if (builder.effect()->findChild(name))
    builder.child(name) = std::move(shader);
}

}  // namespace

DeferredShaderNode::DeferredShaderNode(sk_sp<sksg::RenderNode> child, const char* sksl)
    : CustomRenderNode({std::move(child)}), sksl_(sksl) {}

DeferredShaderNode::~DeferredShaderNode() = default;

const sk_sp<SkRuntimeEffect>& DeferredShaderNode::getEffect() {
  if (!effect_) {
    RegisterKernels();
    SkRuntimeEffect::Result result = SkRuntimeEffect::MakeForShader(SkString(sksl_));
    LOG_IF(FATAL, !result.effect) << "RuntimeShader error: \n" << result.errorText.c_str();
    effect_ = std::move(result.effect);
  }
  return effect_;
}

sk_sp<SkShader> DeferredShaderNode::recordChild() {
  CHECK(child());
  const SkRect bounds = child()->revalidate(nullptr, SkMatrix::I());
  SkPictureRecorder recorder;
  child()->render(recorder.beginRecording(bounds, nullptr));
  sk_sp<SkPicture> picture = recorder.finishRecordingAsPicture();
  const SkMatrix local = SkMatrix::Translate(bounds.left(), bounds.top());
  return picture->makeShader(SkTileMode::kDecal, SkTileMode::kDecal, SkFilterMode::kLinear, &local,
                             &bounds);
}

SkRect DeferredShaderNode::onRevalidate(sksg::InvalidationController* ic, const SkMatrix& ctm) {
  shader_ = onRevalidateShader();
  return child() ? child()->revalidate(ic, ctm) : SkRect::MakeEmpty();
}

void DeferredShaderNode::onRender(SkCanvas* canvas, const RenderContext* context) const {
  if (!shader_) {
    if (child())
      child()->render(canvas, context);
    return;
  }
  const auto local =
      ScopedRenderContext(canvas, context).setIsolation(bounds(), canvas->getTotalMatrix(), true);
  SkPaint paint;
  paint.setShader(shader_);
  canvas->drawRect(bounds(), paint);
}

const sksg::RenderNode* DeferredShaderNode::onNodeAt(const SkPoint&) const {
  return nullptr;
}

ChromaKeyShaderNode::ChromaKeyShaderNode(sk_sp<sksg::RenderNode> child,
                                         const state::ChromaKey& state)
    : DeferredShaderNode(std::move(child), kChromaKeySkSL), state_(state) {}

sk_sp<SkShader> ChromaKeyShaderNode::onRevalidateShader() {
  SkRuntimeShaderBuilder builder(getEffect());
  SetChild(builder, "u_texture", recordChild());
  SetUniform(builder, "u_keyColor", UnitRgb(state_.keyColor));
  SetUniform(builder, "u_threshold", state_.threshold);
  SetUniform(builder, "u_feather", state_.feather);
  SetUniform(builder, "u_tolerance", state_.tolerance);
  SetUniform(builder, "u_edgeBlend", std::clamp(state_.edgeBlend, 0.001f, 1.0f));
  return builder.makeShader();
}

sk_sp<SkShader> CompositeShaderNode::onRevalidateShader() {
  SkRuntimeShaderBuilder builder(getEffect());
  const SkRect bounds = child()->revalidate(nullptr, SkMatrix::I());
  auto a = GraphicsUtils::ItemToSkPicture(state().inputA, bounds);
  if (!a.has_value()) {
    LOG(WARNING) << "Failed to build SkPicture for input A: " << a.error();
    return builder.makeShader();
  }
  auto b = GraphicsUtils::ItemToSkPicture(state().inputB, bounds);
  if (!b.has_value()) {
    LOG(WARNING) << "Failed to build SkPicture for input B: " << b.error();
    return builder.makeShader();
  }
  SetUniform(builder, "u_factor", state().factor);
  setExtraUniforms(builder);
  SetChild(builder, "u_shaderA", PictureShader(*a));
  SetChild(builder, "u_shaderB", PictureShader(*b));
  return builder.makeShader();
}

CompositeFadeShader::CompositeFadeShader(sk_sp<sksg::RenderNode> child,
                                         const state::CompositeFade& state)
    : CompositeShaderNode(std::move(child), kCompositeFadeSkSL),
      state_{state.inputA, state.inputB, state.factor, 0} {}

CompositeMorphShader::CompositeMorphShader(sk_sp<sksg::RenderNode> child,
                                           const state::CompositeMorph& state)
    : CompositeShaderNode(std::move(child), kCompositeMorphSkSL),
      state_{state.inputA, state.inputB, state.factor, state.strength} {}

void CompositeMorphShader::setExtraUniforms(SkRuntimeShaderBuilder& builder) const {
  SetUniform(builder, "u_strength", state_.strength);
}

StingerShaderNode::StingerShaderNode(sk_sp<sksg::RenderNode> child, const state::Stinger& state)
    : DeferredShaderNode(std::move(child), kStingerSkSL), state_(state) {}

sk_sp<SkShader> StingerShaderNode::onRevalidateShader() {
  const SkRect bounds = child()->revalidate(nullptr, SkMatrix::I());
  auto a = GraphicsUtils::ItemToSkPicture(state_.inputA, bounds);
  if (!a.has_value()) {
    LOG(WARNING) << "Failed to build SkPicture for stinger input A: " << a.error();
    return nullptr;  // The content draws unchanged rather than a black frame.
  }
  auto b = GraphicsUtils::ItemToSkPicture(state_.inputB, bounds);
  if (!b.has_value()) {
    LOG(WARNING) << "Failed to build SkPicture for stinger input B: " << b.error();
    return nullptr;
  }
  auto stinger = GraphicsUtils::ItemToSkPicture(state_.inputStinger, bounds);
  if (!stinger.has_value())
    stinger = GraphicsUtils::ItemToSkPicture(nullptr, bounds);

  SkRuntimeShaderBuilder builder(getEffect());
  const float duration = std::max(state_.durationMs, 1.0f);
  const float midpoint = state_.midPointMs < 0 ? 0.0f : std::min(state_.midPointMs, duration);
  SetUniform(builder, "u_factor", state_.factor);
  SetUniform(builder, "u_durationMs", duration);
  SetUniform(builder, "u_midPointMs", midpoint);
  SetUniform(builder, "u_trackMatteMode", static_cast<float>(state_.trackMatteMode));
  SetUniform(builder, "u_invertMatte", state_.invertMatte ? 1.0f : 0.0f);
  SetUniform(builder, "u_chromaKeyColor", UnitRgb(state_.chromaKeyColor));
  SetUniform(builder, "u_boundsSize", std::array<float, 2>{bounds.width(), bounds.height()});
  SetChild(builder, "u_shaderA", PictureShader(*a));
  SetChild(builder, "u_shaderB", PictureShader(*b));
  SetChild(builder, "u_stinger", PictureShader(*stinger));
  return builder.makeShader();
}

sk_sp<sksg::RenderNode> DeferredChromaKeyNode::createNode(sk_sp<sksg::RenderNode> child) {
  return sk_make_sp<ChromaKeyShaderNode>(std::move(child), state_);
}

sk_sp<sksg::RenderNode> DeferredCompositeFadeNode::createNode(sk_sp<sksg::RenderNode> child) {
  return sk_make_sp<CompositeFadeShader>(std::move(child), state_);
}

sk_sp<sksg::RenderNode> DeferredCompositeMorphNode::createNode(sk_sp<sksg::RenderNode> child) {
  return sk_make_sp<CompositeMorphShader>(std::move(child), state_);
}

sk_sp<sksg::RenderNode> DeferredStingerNode::createNode(sk_sp<sksg::RenderNode> child) {
  return sk_make_sp<StingerShaderNode>(std::move(child), state_);
}

sk_sp<sksg::RenderNode> DeferredGaussianBlurNode::createNode(sk_sp<sksg::RenderNode> child) {
  // Unsigned, so a negative value counts as the last entry; 0 counts as 1.
  static constexpr SkVector kDimensionsMap[3] = {{1, 1}, {1, 0}, {0, 1}};
  const unsigned dimensions = std::clamp(static_cast<unsigned>(state_.dimensions), 1u, 3u);
  const SkVector axes = kDimensionsMap[dimensions - 1];
  const float sigma = 0.3f * state_.blurriness;
  sk_sp<sksg::BlurImageFilter> blur = sksg::BlurImageFilter::Make();
  blur->setSigma({sigma * axes.fX, sigma * axes.fY});
  blur->setTileMode(state_.repeatEdge ? SkTileMode::kClamp : SkTileMode::kDecal);
  sk_sp<sksg::RenderNode> effect = sksg::ImageFilterEffect::Make(child, std::move(blur));
  if (state_.repeatEdge) {
    if (auto* filter_effect = dynamic_cast<sksg::ImageFilterEffect*>(effect.get()))
      filter_effect->setCropping(sksg::ImageFilterEffect::Cropping::kContent);
  }
  if (state_.showOriginalOnTop)
    return sksg::Group::Make({std::move(effect), std::move(child)});
  return effect;
}

}  // namespace SkiaSG
