// Copyright Orvo Studio authors.
#include "src/core/SkBlendModeMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "tests/SkPixelTestUtils.h"

namespace {

// The compositing formulas in their textbook (unpremultiplied) form,
// written independently of the kit's premultiplied arithmetic.
struct Unpremul {
  double r, g, b, a;
};

double Lum(const double c[3]) {
  return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
}

void ClipColor(double c[3]) {
  double l = Lum(c);
  double n = std::min({c[0], c[1], c[2]}), x = std::max({c[0], c[1], c[2]});
  for (int i = 0; i < 3; ++i) {
    if (n < 0)
      c[i] = l + (c[i] - l) * l / (l - n);
  }
  for (int i = 0; i < 3; ++i) {
    if (x > 1)
      c[i] = l + (c[i] - l) * (1 - l) / (x - l);
  }
}

void SetLum(double c[3], double l) {
  double d = l - Lum(c);
  for (int i = 0; i < 3; ++i)
    c[i] += d;
  ClipColor(c);
}

double Sat(const double c[3]) {
  return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
}

void SetSat(double c[3], double s) {
  int order[3] = {0, 1, 2};
  std::sort(order, order + 3, [&](int a, int b) { return c[a] < c[b]; });
  double& mn = c[order[0]];
  double& mid = c[order[1]];
  double& mx = c[order[2]];
  if (mx > mn) {
    mid = (mid - mn) * s / (mx - mn);
    mx = s;
  } else {
    mid = mx = 0;
  }
  mn = 0;
}

double SeparableB(SkBlendMode mode, double cb, double cs) {
  auto multiply = [](double b, double s) { return b * s; };
  auto screen = [](double b, double s) { return b + s - b * s; };
  auto hardLight = [&](double b, double s) {
    return s <= 0.5 ? multiply(b, 2 * s) : screen(b, 2 * s - 1);
  };
  switch (mode) {
    case SkBlendMode::kMultiply:
      return multiply(cb, cs);
    case SkBlendMode::kScreen:
      return screen(cb, cs);
    case SkBlendMode::kOverlay:
      return hardLight(cs, cb);
    case SkBlendMode::kDarken:
      return std::min(cb, cs);
    case SkBlendMode::kLighten:
      return std::max(cb, cs);
    case SkBlendMode::kColorDodge:
      if (cb == 0)
        return 0;
      if (cs >= 1)
        return 1;
      return std::min(1.0, cb / (1 - cs));
    case SkBlendMode::kColorBurn:
      if (cb >= 1)
        return 1;
      if (cs == 0)
        return 0;
      return 1 - std::min(1.0, (1 - cb) / cs);
    case SkBlendMode::kHardLight:
      return hardLight(cb, cs);
    case SkBlendMode::kSoftLight: {
      if (cs <= 0.5)
        return cb - (1 - 2 * cs) * cb * (1 - cb);
      double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
      return cb + (2 * cs - 1) * (d - cb);
    }
    case SkBlendMode::kDifference:
      return std::fabs(cb - cs);
    case SkBlendMode::kExclusion:
      return cb + cs - 2 * cb * cs;
    default:
      return 0;
  }
}

// Returns the premultiplied result of `mode`.
SkPMColor4f Reference(SkBlendMode mode, Unpremul s, Unpremul d) {
  double as = s.a, ab = d.a;
  double cs[3] = {s.r, s.g, s.b}, cb[3] = {d.r, d.g, d.b};
  double out[4];
  int m = static_cast<int>(mode);
  if (m <= static_cast<int>(SkBlendMode::kXor)) {
    struct F {
      double fa, fb;
    } f[] = {{0, 0},  {1, 0},      {0, 1},      {1, 1 - as},  {1 - ab, 1},  {ab, 0},
             {0, as}, {1 - ab, 0}, {0, 1 - as}, {ab, 1 - as}, {1 - ab, as}, {1 - ab, 1 - as}};
    for (int i = 0; i < 3; ++i)
      out[i] = as * f[m].fa * cs[i] + ab * f[m].fb * cb[i];
    out[3] = as * f[m].fa + ab * f[m].fb;
  } else if (mode == SkBlendMode::kPlus || mode == SkBlendMode::kModulate) {
    double sp[4] = {cs[0] * as, cs[1] * as, cs[2] * as, as},
           dp[4] = {cb[0] * ab, cb[1] * ab, cb[2] * ab, ab};
    for (int i = 0; i < 4; ++i)
      out[i] = mode == SkBlendMode::kPlus ? std::min(1.0, sp[i] + dp[i]) : sp[i] * dp[i];
  } else {
    double mixed[3];
    if (mode <= SkBlendMode::kMultiply) {
      for (int i = 0; i < 3; ++i)
        mixed[i] = SeparableB(mode, cb[i], cs[i]);
    } else {
      double t[3] = {cs[0], cs[1], cs[2]};
      switch (mode) {
        case SkBlendMode::kHue:
          SetSat(t, Sat(cb));
          SetLum(t, Lum(cb));
          break;
        case SkBlendMode::kSaturation:
          t[0] = cb[0], t[1] = cb[1], t[2] = cb[2];
          SetSat(t, Sat(cs));
          SetLum(t, Lum(cb));
          break;
        case SkBlendMode::kColor:
          SetLum(t, Lum(cb));
          break;
        default:  // kLuminosity
          t[0] = cb[0], t[1] = cb[1], t[2] = cb[2];
          SetLum(t, Lum(cs));
          break;
      }
      std::copy(t, t + 3, mixed);
    }
    for (int i = 0; i < 3; ++i)
      out[i] = as * (1 - ab) * cs[i] + as * ab * mixed[i] + (1 - as) * ab * cb[i];
    out[3] = as + ab * (1 - as);
  }
  return {static_cast<float>(out[0]), static_cast<float>(out[1]), static_cast<float>(out[2]),
          static_cast<float>(out[3])};
}

TEST(SkBlendModeTest, EveryModeMatchesItsCompositingFormula) {
  // Source and destination pairs: opaque and translucent, extreme channel
  // values (the dodge and burn special cases) and mid tones.
  const Unpremul sources[] = {
      {0.8, 0.3, 0.1, 1.0}, {0.2, 0.6, 0.9, 0.6}, {1.0, 0.0, 0.5, 0.8}, {0.5, 0.5, 0.5, 0.0}};
  const Unpremul dests[] = {{0.1, 0.7, 0.4, 1.0}, {0.0, 1.0, 0.25, 0.8}, {0.9, 0.2, 0.6, 0.6}};
  for (int m = 0; m < kSkBlendModeCount; ++m) {
    SkBlendMode mode = static_cast<SkBlendMode>(m);
    for (const Unpremul& s : sources) {
      for (const Unpremul& d : dests) {
        sk_sp<SkSurface> surface = sktest::MakeSurface(1, 1);
        SkCanvas* canvas = surface->getCanvas();
        canvas->drawColor(SkColor4f{static_cast<float>(d.r), static_cast<float>(d.g),
                                    static_cast<float>(d.b), static_cast<float>(d.a)},
                          SkBlendMode::kSrc);
        // The destination as stored (8-bit) is what the mode sees.
        SkPMColor4f stored = sktest::ReadPM(surface.get(), 0, 0);
        Unpremul dq = {stored.fR / stored.fA, stored.fG / stored.fA, stored.fB / stored.fA,
                       stored.fA};
        canvas->drawColor(SkColor4f{static_cast<float>(s.r), static_cast<float>(s.g),
                                    static_cast<float>(s.b), static_cast<float>(s.a)},
                          mode);
        SkPMColor4f actual = sktest::ReadPM(surface.get(), 0, 0);
        SkPMColor4f expected = Reference(mode, s, dq);
        for (int c = 0; c < 4; ++c) {
          EXPECT_NEAR(actual[c], std::clamp(expected[c], 0.0f, 1.0f), 2.0f / 255)
              << SkBlendMode_Name(mode) << " channel " << c << " src (" << s.r << ", " << s.g
              << ", " << s.b << ", " << s.a << ") dst (" << d.r << ", " << d.g << ", " << d.b
              << ", " << d.a << ")";
        }
      }
    }
  }
}

TEST(SkBlendModeTest, CoverageLerpsBetweenDestinationAndBlendedResult) {
  // Half coverage of a clear: half of the destination remains.
  sk_sp<SkSurface> surface = sktest::MakeSurface(4, 1);
  SkCanvas* canvas = surface->getCanvas();
  canvas->clear(SK_ColorWHITE);
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setBlendMode(SkBlendMode::kClear);
  canvas->drawRect(SkRect::MakeLTRB(0.5f, 0, 4, 1), paint);
  EXPECT_NEAR(sktest::ReadPM(surface.get(), 0, 0).fA, 0.5f, 1.0f / 255);
  EXPECT_NEAR(sktest::ReadPM(surface.get(), 1, 0).fA, 0.0f, 1.0f / 255);
}

}  // namespace
