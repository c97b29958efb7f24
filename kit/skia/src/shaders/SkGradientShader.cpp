// Copyright Orvo Studio authors.
#include "include/effects/SkGradientShader.h"

#include <algorithm>
#include <cmath>

#include "src/core/SkColorSpaceXformSteps.h"
#include "src/shaders/SkColorShader.h"
#include "src/shaders/SkGradientShaderBase.h"

namespace {

class GradientContext final : public SkShaderContext {
 public:
  GradientContext(const SkGradientShaderBase* shader,
                  const SkMatrix& parentToDevice,
                  std::vector<SkColor4f> colors)
      : SkShaderContext(parentToDevice), fShader(shader), fColors(std::move(colors)) {}
  SkPMColor4f evalAt(SkPoint p) const override {
    return fShader->colorAt(fShader->parameterAt(p), fColors);
  }

 private:
  const SkGradientShaderBase* fShader;
  std::vector<SkColor4f> fColors;  // stop colours in the destination space
};

class LinearGradient final : public SkGradientShaderBase {
 public:
  LinearGradient(const Descriptor& desc, SkPoint p0, SkPoint p1)
      : SkGradientShaderBase(desc), fP0(p0) {
    SkVector d = p1 - p0;
    double len2 = static_cast<double>(d.fX) * d.fX + static_cast<double>(d.fY) * d.fY;
    fDir = {static_cast<float>(d.fX / len2), static_cast<float>(d.fY / len2)};
  }
  float parameterAt(SkPoint p) const override {
    return (p.fX - fP0.fX) * fDir.fX + (p.fY - fP0.fY) * fDir.fY;
  }

 private:
  SkPoint fP0;
  SkVector fDir;  // direction scaled by 1 / length
};

class RadialGradient final : public SkGradientShaderBase {
 public:
  RadialGradient(const Descriptor& desc, SkPoint center, float radius)
      : SkGradientShaderBase(desc), fCenter(center), fInvRadius(1 / radius) {}
  float parameterAt(SkPoint p) const override {
    return SkPoint::Length(p.fX - fCenter.fX, p.fY - fCenter.fY) * fInvRadius;
  }

 private:
  SkPoint fCenter;
  float fInvRadius;
};

// The largest t for which the circle (c(t), r(t)) passes through the point
// with r(t) >= 0, as canvas and CSS define two-point conical gradients.
class ConicalGradient final : public SkGradientShaderBase {
 public:
  ConicalGradient(const Descriptor& desc, SkPoint c0, float r0, SkPoint c1, float r1)
      : SkGradientShaderBase(desc), fC0(c0), fR0(r0), fCd(c1 - c0), fDr(r1 - r0) {
    fA = static_cast<double>(fCd.fX) * fCd.fX + static_cast<double>(fCd.fY) * fCd.fY -
         static_cast<double>(fDr) * fDr;
  }
  float parameterAt(SkPoint p) const override {
    double px = static_cast<double>(p.fX) - fC0.fX, py = static_cast<double>(p.fY) - fC0.fY;
    double b = px * fCd.fX + py * fCd.fY + static_cast<double>(fR0) * fDr;
    double c = px * px + py * py - static_cast<double>(fR0) * fR0;
    auto radiusOk = [&](double t) { return fR0 + t * fDr >= 0; };
    if (std::fabs(fA) < 1e-12) {
      if (std::fabs(b) < 1e-12)
        return std::numeric_limits<float>::quiet_NaN();
      double t = c / (2 * b);
      return radiusOk(t) ? static_cast<float>(t) : std::numeric_limits<float>::quiet_NaN();
    }
    double disc = b * b - fA * c;
    if (disc < 0)
      return std::numeric_limits<float>::quiet_NaN();
    double s = std::sqrt(disc);
    double t1 = (b + s) / fA, t2 = (b - s) / fA;
    double hi = std::max(t1, t2), lo = std::min(t1, t2);
    if (radiusOk(hi))
      return static_cast<float>(hi);
    if (radiusOk(lo))
      return static_cast<float>(lo);
    return std::numeric_limits<float>::quiet_NaN();
  }

 private:
  SkPoint fC0;
  float fR0;
  SkVector fCd;
  float fDr;
  double fA;
};

class SweepGradient final : public SkGradientShaderBase {
 public:
  SweepGradient(const Descriptor& desc, SkPoint center, float startAngle, float endAngle)
      : SkGradientShaderBase(desc),
        fCenter(center),
        fStart(startAngle),
        fInvSpan(1 / (endAngle - startAngle)) {}
  float parameterAt(SkPoint p) const override {
    double angle =
        std::atan2(static_cast<double>(p.fY) - fCenter.fY, static_cast<double>(p.fX) - fCenter.fX);
    double degrees = angle * 180.0 / M_PI;
    if (degrees < 0)
      degrees += 360;
    return static_cast<float>((degrees - fStart) * fInvSpan);
  }

 private:
  SkPoint fCenter;
  float fStart;
  float fInvSpan;
};

bool ValidInputs(const SkColor4f colors[], int count, SkTileMode mode) {
  if (!colors || count < 1)
    return false;
  if (static_cast<int>(mode) < 0 || mode > SkTileMode::kLastTileMode)
    return false;
  for (int i = 0; i < count; ++i) {
    const SkColor4f& c = colors[i];
    if (!std::isfinite(c.fR) || !std::isfinite(c.fG) || !std::isfinite(c.fB) ||
        !std::isfinite(c.fA))
      return false;
  }
  return true;
}

SkGradientShaderBase::Descriptor MakeDescriptor(
    const SkColor4f colors[],
    sk_sp<SkColorSpace> cs,
    const SkScalar pos[],
    int count,
    SkTileMode mode,
    const SkGradientShader::Interpolation& interpolation) {
  SkGradientShaderBase::Descriptor desc;
  desc.colors.assign(colors, colors + count);
  desc.colorSpace = std::move(cs);
  if (pos)
    desc.positions.assign(pos, pos + count);
  desc.tileMode = mode;
  desc.interpolation = interpolation;
  return desc;
}

// A gradient without extent: the average colour when it repeats, the last
// colour for clamp, nothing for decal.
sk_sp<SkShader> MakeDegenerate(const SkColor4f colors[],
                               const SkScalar pos[],
                               int count,
                               sk_sp<SkColorSpace> cs,
                               SkTileMode mode) {
  switch (mode) {
    case SkTileMode::kDecal:
      return SkShaders::Empty();
    case SkTileMode::kRepeat:
    case SkTileMode::kMirror: {
      SkColor4f sum = {0, 0, 0, 0};
      for (int i = 0; i < count; ++i) {
        float w;
        if (pos) {
          float prev = i > 0 ? pos[i - 1] : 0, next = i + 1 < count ? pos[i + 1] : 1;
          w = (next - prev) / 2;
        } else {
          w = 1.0f / count;
        }
        sum = sum + colors[i] * w;
      }
      return SkShaders::Color(sum, std::move(cs));
    }
    case SkTileMode::kClamp:
      return SkShaders::Color(colors[count - 1], std::move(cs));
  }
  return nullptr;
}

std::vector<SkColor4f> ToColor4f(const SkColor colors[], int count) {
  std::vector<SkColor4f> out;
  for (int i = 0; i < count; ++i)
    out.push_back(SkColor4f::FromColor(colors[i]));
  return out;
}

// The SkColor overloads: the stops as SkColor4f (sRGB), handed to `make`.
template <typename Make>
sk_sp<SkShader> WithColor4f(const SkColor colors[], int count, Make&& make) {
  if (!colors || count < 1)
    return nullptr;
  std::vector<SkColor4f> c4 = ToColor4f(colors, count);
  return make(c4.data());
}

// What every kind does once its own inputs are checked: one stop is a solid
// colour, a gradient without extent collapses, anything else becomes a T
// built from `geometry`, under the local matrix if that is invertible.
template <typename T, typename... Args>
sk_sp<SkShader> MakeGradient(bool degenerate,
                             const SkColor4f colors[],
                             sk_sp<SkColorSpace> cs,
                             const SkScalar pos[],
                             int count,
                             SkTileMode mode,
                             const SkGradientShader::Interpolation& interpolation,
                             const SkMatrix* localMatrix,
                             Args&&... geometry) {
  if (count == 1)
    return SkShaders::Color(colors[0], std::move(cs));
  if (degenerate)
    return MakeDegenerate(colors, pos, count, std::move(cs), mode);
  sk_sp<SkShader> shader =
      sk_make_sp<T>(MakeDescriptor(colors, std::move(cs), pos, count, mode, interpolation),
                    std::forward<Args>(geometry)...);
  if (localMatrix && !localMatrix->isIdentity()) {
    SkMatrix unused;
    if (!localMatrix->invert(&unused))
      return nullptr;
    return shader->makeWithLocalMatrix(*localMatrix);
  }
  return shader;
}

}  // namespace

SkGradientShaderBase::SkGradientShaderBase(const Descriptor& desc)
    : fColorSpace(desc.colorSpace),
      fTileMode(desc.tileMode),
      fInPremul(desc.interpolation.fInPremul == SkGradientShader::Interpolation::InPremul::kYes) {
  size_t n = desc.colors.size();
  std::vector<float> pos = desc.positions;
  if (pos.size() != n) {
    pos.resize(n);
    for (size_t i = 0; i < n; ++i)
      pos[i] = n > 1 ? static_cast<float>(i) / (n - 1) : 0;
  }
  // Non-decreasing within [0, 1]; stops at 0 and 1 hold the end colours.
  float previous = 0;
  for (size_t i = 0; i < n; ++i) {
    float p = pos[i];
    if (!(p >= previous))
      p = previous;  // NaN too
    if (p > 1)
      p = 1;
    pos[i] = p;
    previous = p;
  }
  if (n && pos[0] > 0) {
    fColors.push_back(desc.colors[0]);
    fPositions.push_back(0);
  }
  for (size_t i = 0; i < n; ++i) {
    SkColor4f c = desc.colors[i];
    c.fA = std::clamp(c.fA, 0.0f, 1.0f);
    fColors.push_back(c);
    fPositions.push_back(pos[i]);
  }
  if (n && pos[n - 1] < 1) {
    fColors.push_back(fColors.back());
    fPositions.push_back(1);
  }
}

bool SkGradientShaderBase::isOpaque() const {
  if (fTileMode == SkTileMode::kDecal)
    return false;
  for (const SkColor4f& c : fColors) {
    if (c.fA < 1)
      return false;
  }
  return true;
}

SkPMColor4f SkGradientShaderBase::colorAt(float t, const std::vector<SkColor4f>& colors) const {
  if (!(t == t))
    return {0, 0, 0, 0};
  switch (fTileMode) {
    case SkTileMode::kClamp:
      t = std::clamp(t, 0.0f, 1.0f);
      break;
    case SkTileMode::kRepeat:
      t = t - std::floor(t);
      break;
    case SkTileMode::kMirror: {
      float m = t - 2 * std::floor(t * 0.5f);
      t = m > 1 ? 2 - m : m;
      break;
    }
    case SkTileMode::kDecal:
      if (t < 0 || t > 1)
        return {0, 0, 0, 0};
      break;
  }
  // The last stop whose position is <= t starts the segment; at a hard stop
  // (equal positions) the later colour wins from that position on.
  size_t n = fPositions.size();
  size_t i = 0;
  while (i + 1 < n && fPositions[i + 1] <= t)
    ++i;
  SkColor4f a = colors[i];
  SkColor4f c;
  if (i + 1 >= n) {
    c = a;
  } else {
    SkColor4f b = colors[i + 1];
    float span = fPositions[i + 1] - fPositions[i];
    float f = span > 0 ? (t - fPositions[i]) / span : 0;
    if (fInPremul) {
      SkPMColor4f pa = a.premul(), pb = b.premul();
      SkPMColor4f r = pa * (1 - f) + pb * f;
      return r;
    }
    c = {a.fR + (b.fR - a.fR) * f, a.fG + (b.fG - a.fG) * f, a.fB + (b.fB - a.fB) * f,
         a.fA + (b.fA - a.fA) * f};
  }
  return c.premul();
}

std::unique_ptr<SkShaderContext> SkGradientShaderBase::makeContext(
    const SkShaderContextRec& rec) const {
  // Stop colours converted once into the destination space (unpremultiplied).
  SkColorSpaceXformSteps steps(fColorSpace.get(), kUnpremul_SkAlphaType, rec.fDstColorSpace,
                               kUnpremul_SkAlphaType);
  std::vector<SkColor4f> colors = fColors;
  for (SkColor4f& c : colors) {
    SkPMColor4f pm = steps.apply(SkPMColor4f{c.fR * c.fA, c.fG * c.fA, c.fB * c.fA, c.fA});
    c = pm.unpremul();
    if (pm.fA == 0)
      c = {steps.isIdentity() ? c.fR : 0, c.fG, c.fB, 0};
  }
  if (steps.isIdentity())
    colors = fColors;
  return std::make_unique<GradientContext>(this, rec.fMatrix, std::move(colors));
}

sk_sp<SkShader> SkGradientShader::MakeLinear(const SkPoint pts[2],
                                             const SkColor colors[],
                                             const SkScalar pos[],
                                             int count,
                                             SkTileMode mode,
                                             uint32_t flags,
                                             const SkMatrix* localMatrix) {
  return WithColor4f(colors, count, [&](const SkColor4f* c4) {
    return MakeLinear(pts, c4, nullptr, pos, count, mode, Interpolation::FromFlags(flags),
                      localMatrix);
  });
}

sk_sp<SkShader> SkGradientShader::MakeLinear(const SkPoint pts[2],
                                             const SkColor4f colors[],
                                             sk_sp<SkColorSpace> colorSpace,
                                             const SkScalar pos[],
                                             int count,
                                             SkTileMode mode,
                                             const Interpolation& interpolation,
                                             const SkMatrix* localMatrix) {
  if (!pts || !pts[0].isFinite() || !pts[1].isFinite() || !ValidInputs(colors, count, mode))
    return nullptr;
  return MakeGradient<LinearGradient>(SkPoint::Distance(pts[0], pts[1]) <= SK_ScalarNearlyZero,
                                      colors, std::move(colorSpace), pos, count, mode,
                                      interpolation, localMatrix, pts[0], pts[1]);
}

sk_sp<SkShader> SkGradientShader::MakeRadial(const SkPoint& center,
                                             SkScalar radius,
                                             const SkColor colors[],
                                             const SkScalar pos[],
                                             int count,
                                             SkTileMode mode,
                                             uint32_t flags,
                                             const SkMatrix* localMatrix) {
  return WithColor4f(colors, count, [&](const SkColor4f* c4) {
    return MakeRadial(center, radius, c4, nullptr, pos, count, mode,
                      Interpolation::FromFlags(flags), localMatrix);
  });
}

sk_sp<SkShader> SkGradientShader::MakeRadial(const SkPoint& center,
                                             SkScalar radius,
                                             const SkColor4f colors[],
                                             sk_sp<SkColorSpace> colorSpace,
                                             const SkScalar pos[],
                                             int count,
                                             SkTileMode mode,
                                             const Interpolation& interpolation,
                                             const SkMatrix* localMatrix) {
  if (radius < 0 || !std::isfinite(radius) || !center.isFinite() ||
      !ValidInputs(colors, count, mode))
    return nullptr;
  return MakeGradient<RadialGradient>(radius <= SK_ScalarNearlyZero, colors, std::move(colorSpace),
                                      pos, count, mode, interpolation, localMatrix, center, radius);
}

sk_sp<SkShader> SkGradientShader::MakeTwoPointConical(const SkPoint& start,
                                                      SkScalar startRadius,
                                                      const SkPoint& end,
                                                      SkScalar endRadius,
                                                      const SkColor colors[],
                                                      const SkScalar pos[],
                                                      int count,
                                                      SkTileMode mode,
                                                      uint32_t flags,
                                                      const SkMatrix* localMatrix) {
  return WithColor4f(colors, count, [&](const SkColor4f* c4) {
    return MakeTwoPointConical(start, startRadius, end, endRadius, c4, nullptr, pos, count, mode,
                               Interpolation::FromFlags(flags), localMatrix);
  });
}

sk_sp<SkShader> SkGradientShader::MakeTwoPointConical(const SkPoint& start,
                                                      SkScalar startRadius,
                                                      const SkPoint& end,
                                                      SkScalar endRadius,
                                                      const SkColor4f colors[],
                                                      sk_sp<SkColorSpace> colorSpace,
                                                      const SkScalar pos[],
                                                      int count,
                                                      SkTileMode mode,
                                                      const Interpolation& interpolation,
                                                      const SkMatrix* localMatrix) {
  if (startRadius < 0 || endRadius < 0 || !std::isfinite(startRadius) ||
      !std::isfinite(endRadius) || !start.isFinite() || !end.isFinite() ||
      !ValidInputs(colors, count, mode)) {
    return nullptr;
  }
  // Concentric: equal radii have no extent; a start radius of 0 is radial
  // (which also handles a single stop the same way).
  bool concentric = SkPoint::Distance(start, end) <= SK_ScalarNearlyZero;
  bool equalRadii = SkScalarNearlyEqual(startRadius, endRadius);
  if (concentric && !equalRadii && startRadius == 0) {
    return MakeRadial(start, endRadius, colors, std::move(colorSpace), pos, count, mode,
                      interpolation, localMatrix);
  }
  return MakeGradient<ConicalGradient>(concentric && equalRadii, colors, std::move(colorSpace), pos,
                                       count, mode, interpolation, localMatrix, start, startRadius,
                                       end, endRadius);
}

sk_sp<SkShader> SkGradientShader::MakeSweep(SkScalar cx,
                                            SkScalar cy,
                                            const SkColor colors[],
                                            const SkScalar pos[],
                                            int count,
                                            SkTileMode mode,
                                            SkScalar startAngle,
                                            SkScalar endAngle,
                                            uint32_t flags,
                                            const SkMatrix* localMatrix) {
  return WithColor4f(colors, count, [&](const SkColor4f* c4) {
    return MakeSweep(cx, cy, c4, nullptr, pos, count, mode, startAngle, endAngle,
                     Interpolation::FromFlags(flags), localMatrix);
  });
}

sk_sp<SkShader> SkGradientShader::MakeSweep(SkScalar cx,
                                            SkScalar cy,
                                            const SkColor4f colors[],
                                            sk_sp<SkColorSpace> colorSpace,
                                            const SkScalar pos[],
                                            int count,
                                            SkTileMode mode,
                                            SkScalar startAngle,
                                            SkScalar endAngle,
                                            const Interpolation& interpolation,
                                            const SkMatrix* localMatrix) {
  if (!ValidInputs(colors, count, mode) || !std::isfinite(startAngle) || !std::isfinite(endAngle) ||
      startAngle > endAngle) {
    return nullptr;
  }
  return MakeGradient<SweepGradient>(SkScalarNearlyEqual(startAngle, endAngle, SK_ScalarNearlyZero),
                                     colors, std::move(colorSpace), pos, count, mode, interpolation,
                                     localMatrix, SkPoint{cx, cy}, startAngle, endAngle);
}
