// Copyright Orvo Studio authors.
#ifndef SkGradientShader_DEFINED
#define SkGradientShader_DEFINED

// Gradient shaders: linear, radial, two-point conical and sweep. Colours
// are interpolated between stops (unpremultiplied unless asked, in the
// destination colour space), tile modes apply outside [0, 1]. Stop
// positions are sanitised: missing positions are spread evenly, the first
// stop starts at 0 and the last ends at 1 (repeating the end colours), and
// positions are made non-decreasing within [0, 1].

#include "include/core/SkColor.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkShader.h"
#include "include/core/SkTileMode.h"

class SK_API SkGradientShader {
 public:
  enum Flags {
    kInterpolateColorsInPremul_Flag = 1 << 0,
  };

  struct Interpolation {
    enum class InPremul : bool { kNo, kYes };
    // Only kDestination (and the sRGB spaces when the destination is sRGB)
    // interpolate as named; the perceptual spaces fall back to kDestination.
    enum class ColorSpace : uint8_t {
      kDestination,
      kSRGBLinear,
      kLab,
      kOKLab,
      kOKLabGamutMap,
      kLCH,
      kOKLCH,
      kOKLCHGamutMap,
      kSRGB,
      kHSL,
      kHWB,
      kLastColorSpace = kHWB,
    };
    enum class HueMethod : uint8_t { kShorter, kLonger, kIncreasing, kDecreasing };

    InPremul fInPremul = InPremul::kNo;
    ColorSpace fColorSpace = ColorSpace::kDestination;
    HueMethod fHueMethod = HueMethod::kShorter;

    static Interpolation FromFlags(uint32_t flags) {
      return {flags & kInterpolateColorsInPremul_Flag ? InPremul::kYes : InPremul::kNo,
              ColorSpace::kDestination, HueMethod::kShorter};
    }
  };

  static sk_sp<SkShader> MakeLinear(const SkPoint pts[2],
                                    const SkColor colors[],
                                    const SkScalar pos[],
                                    int count,
                                    SkTileMode mode,
                                    uint32_t flags = 0,
                                    const SkMatrix* localMatrix = nullptr);
  static sk_sp<SkShader> MakeLinear(const SkPoint pts[2],
                                    const SkColor4f colors[],
                                    sk_sp<SkColorSpace> colorSpace,
                                    const SkScalar pos[],
                                    int count,
                                    SkTileMode mode,
                                    const Interpolation& interpolation,
                                    const SkMatrix* localMatrix);
  static sk_sp<SkShader> MakeLinear(const SkPoint pts[2],
                                    const SkColor4f colors[],
                                    sk_sp<SkColorSpace> colorSpace,
                                    const SkScalar pos[],
                                    int count,
                                    SkTileMode mode,
                                    uint32_t flags = 0,
                                    const SkMatrix* localMatrix = nullptr) {
    return MakeLinear(pts, colors, std::move(colorSpace), pos, count, mode,
                      Interpolation::FromFlags(flags), localMatrix);
  }

  static sk_sp<SkShader> MakeRadial(const SkPoint& center,
                                    SkScalar radius,
                                    const SkColor colors[],
                                    const SkScalar pos[],
                                    int count,
                                    SkTileMode mode,
                                    uint32_t flags = 0,
                                    const SkMatrix* localMatrix = nullptr);
  static sk_sp<SkShader> MakeRadial(const SkPoint& center,
                                    SkScalar radius,
                                    const SkColor4f colors[],
                                    sk_sp<SkColorSpace> colorSpace,
                                    const SkScalar pos[],
                                    int count,
                                    SkTileMode mode,
                                    const Interpolation& interpolation,
                                    const SkMatrix* localMatrix);
  static sk_sp<SkShader> MakeRadial(const SkPoint& center,
                                    SkScalar radius,
                                    const SkColor4f colors[],
                                    sk_sp<SkColorSpace> colorSpace,
                                    const SkScalar pos[],
                                    int count,
                                    SkTileMode mode,
                                    uint32_t flags = 0,
                                    const SkMatrix* localMatrix = nullptr) {
    return MakeRadial(center, radius, colors, std::move(colorSpace), pos, count, mode,
                      Interpolation::FromFlags(flags), localMatrix);
  }

  static sk_sp<SkShader> MakeTwoPointConical(const SkPoint& start,
                                             SkScalar startRadius,
                                             const SkPoint& end,
                                             SkScalar endRadius,
                                             const SkColor colors[],
                                             const SkScalar pos[],
                                             int count,
                                             SkTileMode mode,
                                             uint32_t flags = 0,
                                             const SkMatrix* localMatrix = nullptr);
  static sk_sp<SkShader> MakeTwoPointConical(const SkPoint& start,
                                             SkScalar startRadius,
                                             const SkPoint& end,
                                             SkScalar endRadius,
                                             const SkColor4f colors[],
                                             sk_sp<SkColorSpace> colorSpace,
                                             const SkScalar pos[],
                                             int count,
                                             SkTileMode mode,
                                             const Interpolation& interpolation,
                                             const SkMatrix* localMatrix);
  static sk_sp<SkShader> MakeTwoPointConical(const SkPoint& start,
                                             SkScalar startRadius,
                                             const SkPoint& end,
                                             SkScalar endRadius,
                                             const SkColor4f colors[],
                                             sk_sp<SkColorSpace> colorSpace,
                                             const SkScalar pos[],
                                             int count,
                                             SkTileMode mode,
                                             uint32_t flags = 0,
                                             const SkMatrix* localMatrix = nullptr) {
    return MakeTwoPointConical(start, startRadius, end, endRadius, colors, std::move(colorSpace),
                               pos, count, mode, Interpolation::FromFlags(flags), localMatrix);
  }

  // Angles in degrees, clockwise from the positive x axis.
  static sk_sp<SkShader> MakeSweep(SkScalar cx,
                                   SkScalar cy,
                                   const SkColor colors[],
                                   const SkScalar pos[],
                                   int count,
                                   SkTileMode mode,
                                   SkScalar startAngle,
                                   SkScalar endAngle,
                                   uint32_t flags,
                                   const SkMatrix* localMatrix);
  static sk_sp<SkShader> MakeSweep(SkScalar cx,
                                   SkScalar cy,
                                   const SkColor colors[],
                                   const SkScalar pos[],
                                   int count,
                                   uint32_t flags = 0,
                                   const SkMatrix* localMatrix = nullptr) {
    return MakeSweep(cx, cy, colors, pos, count, SkTileMode::kClamp, 0, 360, flags, localMatrix);
  }
  static sk_sp<SkShader> MakeSweep(SkScalar cx,
                                   SkScalar cy,
                                   const SkColor4f colors[],
                                   sk_sp<SkColorSpace> colorSpace,
                                   const SkScalar pos[],
                                   int count,
                                   SkTileMode mode,
                                   SkScalar startAngle,
                                   SkScalar endAngle,
                                   const Interpolation& interpolation,
                                   const SkMatrix* localMatrix);
  static sk_sp<SkShader> MakeSweep(SkScalar cx,
                                   SkScalar cy,
                                   const SkColor4f colors[],
                                   sk_sp<SkColorSpace> colorSpace,
                                   const SkScalar pos[],
                                   int count,
                                   uint32_t flags = 0,
                                   const SkMatrix* localMatrix = nullptr) {
    return MakeSweep(cx, cy, colors, std::move(colorSpace), pos, count, SkTileMode::kClamp, 0, 360,
                     Interpolation::FromFlags(flags), localMatrix);
  }
};

#endif  // SkGradientShader_DEFINED
