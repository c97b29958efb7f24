// Copyright Orvo Studio authors.
#include "src/core/SkBlendModeMath.h"

#include <algorithm>
#include <cmath>

namespace {

struct RGB {
  float r, g, b;
};

inline float Lum(RGB c) {
  return 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
}
inline float Sat(RGB c) {
  return std::max(c.r, std::max(c.g, c.b)) - std::min(c.r, std::min(c.g, c.b));
}

RGB ClipColor(RGB c) {
  float l = Lum(c);
  float n = std::min(c.r, std::min(c.g, c.b));
  float x = std::max(c.r, std::max(c.g, c.b));
  if (n < 0 && l - n > 0) {
    float k = l / (l - n);
    c = {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k};
  }
  if (x > 1 && x - l > 0) {
    float k = (1 - l) / (x - l);
    c = {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k};
  }
  return c;
}

RGB SetLum(RGB c, float l) {
  float d = l - Lum(c);
  return ClipColor({c.r + d, c.g + d, c.b + d});
}

RGB SetSat(RGB c, float s) {
  float mx = std::max(c.r, std::max(c.g, c.b));
  float mn = std::min(c.r, std::min(c.g, c.b));
  float range = mx - mn;
  auto map = [&](float v) { return range > 0 ? (v - mn) * s / range : 0.0f; };
  return {map(c.r), map(c.g), map(c.b)};
}

SkPMColor4f NonSeparable(SkBlendMode mode, SkPMColor4f s, SkPMColor4f d) {
  float sa = s.fA, da = d.fA;
  RGB cs = sa > 0 ? RGB{s.fR / sa, s.fG / sa, s.fB / sa} : RGB{0, 0, 0};
  RGB cb = da > 0 ? RGB{d.fR / da, d.fG / da, d.fB / da} : RGB{0, 0, 0};
  RGB b;
  switch (mode) {
    case SkBlendMode::kHue:
      b = SetLum(SetSat(cs, Sat(cb)), Lum(cb));
      break;
    case SkBlendMode::kSaturation:
      b = SetLum(SetSat(cb, Sat(cs)), Lum(cb));
      break;
    case SkBlendMode::kColor:
      b = SetLum(cs, Lum(cb));
      break;
    default:
      b = SetLum(cb, Lum(cs));
      break;  // kLuminosity
  }
  float both = sa * da;
  return {s.fR * (1 - da) + d.fR * (1 - sa) + both * b.r,
          s.fG * (1 - da) + d.fG * (1 - sa) + both * b.g,
          s.fB * (1 - da) + d.fB * (1 - sa) + both * b.b, sa + da - both};
}

// Separable modes: one channel formula applied to r, g, b, and the
// source-over alpha.
template <typename F>
inline SkPMColor4f Separable(SkPMColor4f s, SkPMColor4f d, F f) {
  float sa = s.fA, da = d.fA;
  return {f(s.fR, d.fR, sa, da), f(s.fG, d.fG, sa, da), f(s.fB, d.fB, sa, da), sa + da - sa * da};
}

inline float Overlay(float s, float d, float sa, float da) {
  float core = 2 * d <= da ? 2 * s * d : sa * da - 2 * (da - d) * (sa - s);
  return core + s * (1 - da) + d * (1 - sa);
}

inline float HardLight(float s, float d, float sa, float da) {
  float core = 2 * s <= sa ? 2 * s * d : sa * da - 2 * (da - d) * (sa - s);
  return core + s * (1 - da) + d * (1 - sa);
}

inline float ColorDodge(float s, float d, float sa, float da) {
  if (d <= 0)
    return s * (1 - da);
  if (s >= sa)
    return s + d * (1 - sa);
  return sa * std::min(da, d * sa / (sa - s)) + s * (1 - da) + d * (1 - sa);
}

inline float ColorBurn(float s, float d, float sa, float da) {
  if (d >= da)
    return d + s * (1 - da);
  if (s <= 0)
    return d * (1 - sa);
  return sa * (da - std::min(da, (da - d) * sa / s)) + s * (1 - da) + d * (1 - sa);
}

inline float SoftLight(float s, float d, float sa, float da) {
  float m = da > 0 ? d / da : 0;
  float s2 = 2 * s;
  float m4 = 4 * m;
  float darkSrc = d * (sa + (s2 - sa) * (1 - m));
  float darkDst = (m4 * m4 + m4) * (m - 1) + 7 * m;
  float liteDst = std::sqrt(std::max(m, 0.0f)) - m;
  float liteSrc = d * sa + da * (s2 - sa) * (4 * d <= da ? darkDst : liteDst);
  return s * (1 - da) + d * (1 - sa) + (s2 <= sa ? darkSrc : liteSrc);
}

}  // namespace

SkPMColor4f SkBlendColor(SkBlendMode mode, SkPMColor4f s, SkPMColor4f d) {
  SkPMColor4f out = d;
  SkBlendSpan(mode, &s, &out, 1);
  return out;
}

void SkBlendSpan(SkBlendMode mode, const SkPMColor4f* src, SkPMColor4f* dst, int count) {
  auto each = [&](auto f) {
    for (int i = 0; i < count; ++i)
      dst[i] = f(src[i], dst[i]);
  };
  // Porter-Duff modes as (src factor, dst factor) on all four channels.
  auto coeff = [&](auto fs, auto fd) {
    for (int i = 0; i < count; ++i) {
      SkPMColor4f s = src[i], d = dst[i];
      float ks = fs(s.fA, d.fA), kd = fd(s.fA, d.fA);
      dst[i] = {s.fR * ks + d.fR * kd, s.fG * ks + d.fG * kd, s.fB * ks + d.fB * kd,
                s.fA * ks + d.fA * kd};
    }
  };
  auto zero = [](float, float) { return 0.0f; };
  auto one = [](float, float) { return 1.0f; };
  auto sa = [](float a, float) { return a; };
  auto da = [](float, float b) { return b; };
  auto isa = [](float a, float) { return 1 - a; };
  auto ida = [](float, float b) { return 1 - b; };
  switch (mode) {
    case SkBlendMode::kClear:
      for (int i = 0; i < count; ++i)
        dst[i] = {0, 0, 0, 0};
      return;
    case SkBlendMode::kSrc:
      for (int i = 0; i < count; ++i)
        dst[i] = src[i];
      return;
    case SkBlendMode::kDst:
      return;
    case SkBlendMode::kSrcOver:
      coeff(one, isa);
      return;
    case SkBlendMode::kDstOver:
      coeff(ida, one);
      return;
    case SkBlendMode::kSrcIn:
      coeff(da, zero);
      return;
    case SkBlendMode::kDstIn:
      coeff(zero, sa);
      return;
    case SkBlendMode::kSrcOut:
      coeff(ida, zero);
      return;
    case SkBlendMode::kDstOut:
      coeff(zero, isa);
      return;
    case SkBlendMode::kSrcATop:
      coeff(da, isa);
      return;
    case SkBlendMode::kDstATop:
      coeff(ida, sa);
      return;
    case SkBlendMode::kXor:
      coeff(ida, isa);
      return;
    case SkBlendMode::kPlus:
      each([](SkPMColor4f s, SkPMColor4f d) {
        return SkPMColor4f{std::min(s.fR + d.fR, 1.0f), std::min(s.fG + d.fG, 1.0f),
                           std::min(s.fB + d.fB, 1.0f), std::min(s.fA + d.fA, 1.0f)};
      });
      return;
    case SkBlendMode::kModulate:
      each([](SkPMColor4f s, SkPMColor4f d) {
        return SkPMColor4f{s.fR * d.fR, s.fG * d.fG, s.fB * d.fB, s.fA * d.fA};
      });
      return;
    case SkBlendMode::kScreen:
      each([](SkPMColor4f s, SkPMColor4f d) {
        return SkPMColor4f{s.fR + d.fR - s.fR * d.fR, s.fG + d.fG - s.fG * d.fG,
                           s.fB + d.fB - s.fB * d.fB, s.fA + d.fA - s.fA * d.fA};
      });
      return;
    case SkBlendMode::kOverlay:
      each([](SkPMColor4f s, SkPMColor4f d) { return Separable(s, d, Overlay); });
      return;
    case SkBlendMode::kDarken:
      each([](SkPMColor4f s, SkPMColor4f d) {
        return Separable(s, d, [](float x, float y, float xa, float ya) {
          return x + y - std::max(x * ya, y * xa);
        });
      });
      return;
    case SkBlendMode::kLighten:
      each([](SkPMColor4f s, SkPMColor4f d) {
        return Separable(s, d, [](float x, float y, float xa, float ya) {
          return x + y - std::min(x * ya, y * xa);
        });
      });
      return;
    case SkBlendMode::kColorDodge:
      each([](SkPMColor4f s, SkPMColor4f d) { return Separable(s, d, ColorDodge); });
      return;
    case SkBlendMode::kColorBurn:
      each([](SkPMColor4f s, SkPMColor4f d) { return Separable(s, d, ColorBurn); });
      return;
    case SkBlendMode::kHardLight:
      each([](SkPMColor4f s, SkPMColor4f d) { return Separable(s, d, HardLight); });
      return;
    case SkBlendMode::kSoftLight:
      each([](SkPMColor4f s, SkPMColor4f d) { return Separable(s, d, SoftLight); });
      return;
    case SkBlendMode::kDifference:
      each([](SkPMColor4f s, SkPMColor4f d) {
        return Separable(s, d, [](float x, float y, float xa, float ya) {
          return x + y - 2 * std::min(x * ya, y * xa);
        });
      });
      return;
    case SkBlendMode::kExclusion:
      each([](SkPMColor4f s, SkPMColor4f d) {
        return Separable(s, d, [](float x, float y, float, float) { return x + y - 2 * x * y; });
      });
      return;
    case SkBlendMode::kMultiply:
      each([](SkPMColor4f s, SkPMColor4f d) {
        return Separable(s, d, [](float x, float y, float xa, float ya) {
          return x * (1 - ya) + y * (1 - xa) + x * y;
        });
      });
      return;
    case SkBlendMode::kHue:
    case SkBlendMode::kSaturation:
    case SkBlendMode::kColor:
    case SkBlendMode::kLuminosity:
      for (int i = 0; i < count; ++i)
        dst[i] = NonSeparable(mode, src[i], dst[i]);
      return;
  }
}

bool SkBlendModeIsTransparentSourceNoOp(SkBlendMode mode) {
  switch (mode) {
    case SkBlendMode::kDst:
    case SkBlendMode::kSrcOver:
    case SkBlendMode::kDstOver:
    case SkBlendMode::kDstOut:
    case SkBlendMode::kSrcATop:
    case SkBlendMode::kXor:
    case SkBlendMode::kPlus:
    case SkBlendMode::kScreen:
    case SkBlendMode::kOverlay:
    case SkBlendMode::kDarken:
    case SkBlendMode::kLighten:
    case SkBlendMode::kColorDodge:
    case SkBlendMode::kColorBurn:
    case SkBlendMode::kHardLight:
    case SkBlendMode::kSoftLight:
    case SkBlendMode::kDifference:
    case SkBlendMode::kExclusion:
    case SkBlendMode::kMultiply:
    case SkBlendMode::kHue:
    case SkBlendMode::kSaturation:
    case SkBlendMode::kColor:
    case SkBlendMode::kLuminosity:
      return true;
    default:
      return false;
  }
}

bool SkBlendModeOpaqueSourceReplaces(SkBlendMode mode) {
  return mode == SkBlendMode::kSrc || mode == SkBlendMode::kSrcOver;
}

const char* SkBlendMode_Name(SkBlendMode mode) {
  static const char* const kNames[] = {
      "Clear",      "Src",       "Dst",        "SrcOver",   "DstOver",    "SrcIn",
      "DstIn",      "SrcOut",    "DstOut",     "SrcATop",   "DstATop",    "Xor",
      "Plus",       "Modulate",  "Screen",     "Overlay",   "Darken",     "Lighten",
      "ColorDodge", "ColorBurn", "HardLight",  "SoftLight", "Difference", "Exclusion",
      "Multiply",   "Hue",       "Saturation", "Color",     "Luminosity"};
  int index = static_cast<int>(mode);
  if (index < 0 || index >= kSkBlendModeCount)
    return "Unknown";
  return kNames[index];
}
