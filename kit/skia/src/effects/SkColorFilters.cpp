// Copyright Orvo Studio authors.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "include/core/SkColorFilter.h"
#include "include/effects/SkColorMatrix.h"
#include "src/core/SkBlendModeMath.h"
#include "src/core/SkColorFilterBase.h"
#include "src/core/SkColorSpaceXformSteps.h"

namespace {

inline float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : (v == v ? v : 0));
}

inline SkColor4f Unpremul(const SkPMColor4f& c) {
  if (c.fA <= 0)
    return {0, 0, 0, 0};
  float inv = 1 / c.fA;
  return {c.fR * inv, c.fG * inv, c.fB * inv, c.fA};
}

void RgbToHsl(float r, float g, float b, float* h, float* s, float* l) {
  float mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
  float d = mx - mn;
  *l = (mx + mn) * 0.5f;
  if (d <= 0) {
    *h = 0;
    *s = 0;
    return;
  }
  float hue;
  if (r == mx) {
    hue = (g - b) / d + (g < b ? 6 : 0);
  } else if (g == mx) {
    hue = (b - r) / d + 2;
  } else {
    hue = (r - g) / d + 4;
  }
  *h = hue / 6;
  *s = d / (*l > 0.5f ? 2 - mx - mn : mx + mn);
}

void HslToRgb(float h, float s, float l, float* r, float* g, float* b) {
  float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
  float p = 2 * l - q;
  auto hueToRgb = [&](float t) {
    t = t - std::floor(t);  // hues wrap around
    if (t < 1.0f / 6)
      return p + (q - p) * 6 * t;
    if (t < 0.5f)
      return q;
    if (t < 2.0f / 3)
      return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
  };
  *r = hueToRgb(h + 1.0f / 3);
  *g = hueToRgb(h);
  *b = hueToRgb(h - 1.0f / 3);
}

// Matrix on unpremultiplied RGBA, or on HSLA, results clamped to [0, 1].
class MatrixColorFilter final : public SkColorFilterBase {
 public:
  MatrixColorFilter(const float m[20], bool hsla) : fHSLA(hsla) {
    std::memcpy(fMatrix.data(), m, sizeof(float) * 20);
  }
  void filterSpan(SkPMColor4f* colors, int count, const SkColorSpace*) const override {
    const float* m = fMatrix.data();
    for (int i = 0; i < count; ++i) {
      SkColor4f c = Unpremul(colors[i]);
      float in[4] = {c.fR, c.fG, c.fB, c.fA};
      if (fHSLA)
        RgbToHsl(c.fR, c.fG, c.fB, &in[0], &in[1], &in[2]);
      float out[4];
      for (int row = 0; row < 4; ++row) {
        const float* r = m + row * 5;
        out[row] = r[0] * in[0] + r[1] * in[1] + r[2] * in[2] + r[3] * in[3] + r[4];
      }
      if (fHSLA)
        HslToRgb(out[0], out[1], out[2], &out[0], &out[1], &out[2]);
      float a = Clamp01(out[3]);
      colors[i] = {Clamp01(out[0]) * a, Clamp01(out[1]) * a, Clamp01(out[2]) * a, a};
    }
  }
  bool onIsAlphaUnchanged() const override {
    const float* a = fMatrix.data() + 15;
    return a[0] == 0 && a[1] == 0 && a[2] == 0 && a[3] == 1 && a[4] == 0;
  }
  bool onAsAColorMatrix(float matrix[20]) const override {
    if (fHSLA)
      return false;
    if (matrix)
      std::memcpy(matrix, fMatrix.data(), sizeof(float) * 20);
    return true;
  }
  bool affectsTransparentBlack() const override {
    // Transparent black maps to the constant column (alpha row's constant).
    return fMatrix[19] > 0 || (fHSLA && fMatrix[19] > 0);
  }

 private:
  std::array<float, 20> fMatrix;
  bool fHSLA;
};

class BlendColorFilter final : public SkColorFilterBase {
 public:
  BlendColorFilter(const SkColor4f& color, sk_sp<SkColorSpace> cs, SkBlendMode mode)
      : fColor(color), fColorSpace(std::move(cs)), fMode(mode) {}
  void filterSpan(SkPMColor4f* colors, int count, const SkColorSpace* dstCS) const override {
    SkColorSpaceXformSteps steps(fColorSpace.get(), kUnpremul_SkAlphaType, dstCS,
                                 kPremul_SkAlphaType);
    SkPMColor4f src = steps.apply(fColor.premul());
    for (int i = 0; i < count; ++i)
      colors[i] = SkBlendColor(fMode, src, colors[i]);
  }
  bool onAsAColorMode(SkColor* color, SkBlendMode* mode) const override {
    if (color)
      *color = fColor.toSkColor();
    if (mode)
      *mode = fMode;
    return true;
  }
  bool affectsTransparentBlack() const override {
    SkPMColor4f out = SkBlendColor(fMode, fColor.premul(), {0, 0, 0, 0});
    return out.fA > 0;
  }

 private:
  SkColor4f fColor;
  sk_sp<SkColorSpace> fColorSpace;
  SkBlendMode fMode;
};

class ComposeColorFilter final : public SkColorFilterBase {
 public:
  ComposeColorFilter(sk_sp<SkColorFilter> outer, sk_sp<SkColorFilter> inner)
      : fOuter(std::move(outer)), fInner(std::move(inner)) {}
  void filterSpan(SkPMColor4f* colors, int count, const SkColorSpace* dstCS) const override {
    as_CFB(fInner)->filterSpan(colors, count, dstCS);
    as_CFB(fOuter)->filterSpan(colors, count, dstCS);
  }
  bool onIsAlphaUnchanged() const override {
    return as_CFB(fOuter)->onIsAlphaUnchanged() && as_CFB(fInner)->onIsAlphaUnchanged();
  }
  bool affectsTransparentBlack() const override {
    SkPMColor4f c = {0, 0, 0, 0};
    this->filterSpan(&c, 1, nullptr);
    return c.fA > 0;
  }

 private:
  sk_sp<SkColorFilter> fOuter, fInner;
};

class TableColorFilter final : public SkColorFilterBase {
 public:
  TableColorFilter(const uint8_t* a, const uint8_t* r, const uint8_t* g, const uint8_t* b) {
    for (int i = 0; i < 256; ++i) {
      fTables[0][static_cast<size_t>(i)] = a ? a[i] : static_cast<uint8_t>(i);
      fTables[1][static_cast<size_t>(i)] = r ? r[i] : static_cast<uint8_t>(i);
      fTables[2][static_cast<size_t>(i)] = g ? g[i] : static_cast<uint8_t>(i);
      fTables[3][static_cast<size_t>(i)] = b ? b[i] : static_cast<uint8_t>(i);
    }
    fAlphaIdentity = !a;
  }
  void filterSpan(SkPMColor4f* colors, int count, const SkColorSpace*) const override {
    auto lookup = [](const std::array<uint8_t, 256>& table, float v) {
      int index = static_cast<int>(Clamp01(v) * 255 + 0.5f);
      return table[static_cast<size_t>(index)] / 255.0f;
    };
    for (int i = 0; i < count; ++i) {
      SkColor4f c = Unpremul(colors[i]);
      float a = lookup(fTables[0], c.fA);
      colors[i] = {lookup(fTables[1], c.fR) * a, lookup(fTables[2], c.fG) * a,
                   lookup(fTables[3], c.fB) * a, a};
    }
  }
  bool onIsAlphaUnchanged() const override { return fAlphaIdentity; }
  bool affectsTransparentBlack() const override { return fTables[0][0] != 0; }

 private:
  std::array<std::array<uint8_t, 256>, 4> fTables;
  bool fAlphaIdentity;
};

class LerpColorFilter final : public SkColorFilterBase {
 public:
  LerpColorFilter(float t, sk_sp<SkColorFilter> dst, sk_sp<SkColorFilter> src)
      : fT(t), fDst(std::move(dst)), fSrc(std::move(src)) {}
  void filterSpan(SkPMColor4f* colors, int count, const SkColorSpace* dstCS) const override {
    std::vector<SkPMColor4f> a(colors, colors + count), b(colors, colors + count);
    if (fDst)
      as_CFB(fDst)->filterSpan(a.data(), count, dstCS);
    if (fSrc)
      as_CFB(fSrc)->filterSpan(b.data(), count, dstCS);
    for (int i = 0; i < count; ++i) {
      colors[i] = a[static_cast<size_t>(i)] * (1 - fT) + b[static_cast<size_t>(i)] * fT;
    }
  }
  bool affectsTransparentBlack() const override {
    SkPMColor4f c = {0, 0, 0, 0};
    this->filterSpan(&c, 1, nullptr);
    return c.fA > 0;
  }

 private:
  float fT;
  sk_sp<SkColorFilter> fDst, fSrc;
};

class LightingColorFilter final : public SkColorFilterBase {
 public:
  LightingColorFilter(SkColor mul, SkColor add)
      : fMul(SkColor4f::FromColor(mul)), fAdd(SkColor4f::FromColor(add)) {}
  void filterSpan(SkPMColor4f* colors, int count, const SkColorSpace*) const override {
    for (int i = 0; i < count; ++i) {
      SkColor4f c = Unpremul(colors[i]);
      float a = c.fA;
      colors[i] = {Clamp01(c.fR * fMul.fR + fAdd.fR) * a, Clamp01(c.fG * fMul.fG + fAdd.fG) * a,
                   Clamp01(c.fB * fMul.fB + fAdd.fB) * a, a};
    }
  }
  bool onIsAlphaUnchanged() const override { return true; }

 private:
  SkColor4f fMul, fAdd;
};

class GammaColorFilter final : public SkColorFilterBase {
 public:
  explicit GammaColorFilter(bool toLinear) : fToLinear(toLinear) {}
  void filterSpan(SkPMColor4f* colors, int count, const SkColorSpace*) const override {
    const skcms_TransferFunction& fn = SkNamedTransferFn::kSRGB;
    for (int i = 0; i < count; ++i) {
      SkColor4f c = Unpremul(colors[i]);
      auto convert = [&](float v) {
        if (fToLinear)
          return skcms_TransferFunction_eval(&fn, v);
        return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
      };
      float a = c.fA;
      colors[i] = {convert(c.fR) * a, convert(c.fG) * a, convert(c.fB) * a, a};
    }
  }
  bool onIsAlphaUnchanged() const override { return true; }

 private:
  bool fToLinear;
};

bool MatrixIsFinite(const float m[20]) {
  for (int i = 0; i < 20; ++i) {
    if (!std::isfinite(m[i]))
      return false;
  }
  return true;
}

}  // namespace

bool SkColorFilterBase::affectsTransparentBlack() const {
  SkPMColor4f c = {0, 0, 0, 0};
  this->filterSpan(&c, 1, nullptr);
  return c.fA > 0;
}

bool SkColorFilter::asAColorMode(SkColor* color, SkBlendMode* mode) const {
  return as_CFB(this)->onAsAColorMode(color, mode);
}

bool SkColorFilter::asAColorMatrix(float matrix[20]) const {
  return as_CFB(this)->onAsAColorMatrix(matrix);
}

bool SkColorFilter::isAlphaUnchanged() const {
  return as_CFB(this)->onIsAlphaUnchanged();
}

SkColor SkColorFilter::filterColor(SkColor color) const {
  return this->filterColor4f(SkColor4f::FromColor(color), nullptr, nullptr).toSkColor();
}

SkColor4f SkColorFilter::filterColor4f(const SkColor4f& srcColor,
                                       SkColorSpace* srcCS,
                                       SkColorSpace* dstCS) const {
  SkColorSpaceXformSteps toDst(srcCS, kUnpremul_SkAlphaType, dstCS, kPremul_SkAlphaType);
  SkPMColor4f c = toDst.apply(srcColor.premul());
  c = as_CFB(this)->filterColor(c, dstCS);
  return c.unpremul();
}

sk_sp<SkColorFilter> SkColorFilter::makeComposed(sk_sp<SkColorFilter> inner) const {
  return SkColorFilters::Compose(sk_ref_sp(const_cast<SkColorFilter*>(this)), std::move(inner));
}

sk_sp<SkColorFilter> SkColorFilters::Compose(const sk_sp<SkColorFilter>& outer,
                                             sk_sp<SkColorFilter> inner) {
  if (!outer)
    return inner;
  if (!inner)
    return outer;
  return sk_make_sp<ComposeColorFilter>(outer, std::move(inner));
}

sk_sp<SkColorFilter> SkColorFilters::Blend(const SkColor4f& c,
                                           sk_sp<SkColorSpace> cs,
                                           SkBlendMode mode) {
  if (static_cast<int>(mode) < 0 || static_cast<int>(mode) >= kSkBlendModeCount)
    return nullptr;
  if (!std::isfinite(c.fR) || !std::isfinite(c.fG) || !std::isfinite(c.fB) || !std::isfinite(c.fA))
    return nullptr;
  // Modes that leave the destination alone are no filter at all.
  if (mode == SkBlendMode::kDst)
    return nullptr;
  SkColor4f pinned = c.pinAlpha();
  if (pinned.fA == 0 && SkBlendModeIsTransparentSourceNoOp(mode) && mode != SkBlendMode::kPlus)
    return nullptr;
  return sk_make_sp<BlendColorFilter>(pinned, std::move(cs), mode);
}

sk_sp<SkColorFilter> SkColorFilters::Blend(SkColor c, SkBlendMode mode) {
  return Blend(SkColor4f::FromColor(c), nullptr, mode);
}

sk_sp<SkColorFilter> SkColorFilters::Matrix(const SkColorMatrix& matrix) {
  return Matrix(matrix.data());
}

sk_sp<SkColorFilter> SkColorFilters::Matrix(const float rowMajor[20]) {
  if (!rowMajor || !MatrixIsFinite(rowMajor))
    return nullptr;
  return sk_make_sp<MatrixColorFilter>(rowMajor, false);
}

sk_sp<SkColorFilter> SkColorFilters::HSLAMatrix(const SkColorMatrix& matrix) {
  return HSLAMatrix(matrix.data());
}

sk_sp<SkColorFilter> SkColorFilters::HSLAMatrix(const float rowMajor[20]) {
  if (!rowMajor || !MatrixIsFinite(rowMajor))
    return nullptr;
  return sk_make_sp<MatrixColorFilter>(rowMajor, true);
}

sk_sp<SkColorFilter> SkColorFilters::TableARGB(const uint8_t tableA[256],
                                               const uint8_t tableR[256],
                                               const uint8_t tableG[256],
                                               const uint8_t tableB[256]) {
  if (!tableA && !tableR && !tableG && !tableB)
    return nullptr;
  return sk_make_sp<TableColorFilter>(tableA, tableR, tableG, tableB);
}

sk_sp<SkColorFilter> SkColorFilters::Table(const uint8_t table[256]) {
  return TableARGB(table, table, table, table);
}

sk_sp<SkColorFilter> SkColorFilters::Lerp(float t,
                                          sk_sp<SkColorFilter> dst,
                                          sk_sp<SkColorFilter> src) {
  if (!std::isfinite(t))
    return nullptr;
  if (dst == src)
    return dst;
  if (t <= 0)
    return dst;
  if (t >= 1)
    return src;
  return sk_make_sp<LerpColorFilter>(t, std::move(dst), std::move(src));
}

sk_sp<SkColorFilter> SkColorFilters::Lighting(SkColor mul, SkColor add) {
  return sk_make_sp<LightingColorFilter>(mul, add);
}

sk_sp<SkColorFilter> SkColorFilters::LinearToSRGBGamma() {
  static SkColorFilter* filter = new GammaColorFilter(false);
  return sk_ref_sp(filter);
}

sk_sp<SkColorFilter> SkColorFilters::SRGBToLinearGamma() {
  static SkColorFilter* filter = new GammaColorFilter(true);
  return sk_ref_sp(filter);
}
