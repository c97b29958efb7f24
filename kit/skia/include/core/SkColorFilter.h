// Copyright Orvo Studio authors.
#ifndef SkColorFilter_DEFINED
#define SkColorFilter_DEFINED

// Maps one colour to another, pixel by pixel, independent of position.
// Immutable and shareable across threads.

#include "include/core/SkBlendMode.h"
#include "include/core/SkColor.h"
#include "include/core/SkRefCnt.h"

class SkColorMatrix;
class SkColorSpace;

class SK_API SkColorFilter : public SkRefCnt {
 public:
  // The blend mode and colour when this is a mode filter.
  bool asAColorMode(SkColor* color, SkBlendMode* mode) const;
  // The 4x5 row-major matrix when this is a (non-HSLA) matrix filter.
  bool asAColorMatrix(float matrix[20]) const;
  bool isAlphaUnchanged() const;

  // The filtered colour of an sRGB colour.
  SkColor filterColor(SkColor color) const;
  // `srcCS` and `dstCS` may be null (sRGB).
  SkColor4f filterColor4f(const SkColor4f& srcColor,
                          SkColorSpace* srcCS,
                          SkColorSpace* dstCS) const;

  // this(inner(color)).
  sk_sp<SkColorFilter> makeComposed(sk_sp<SkColorFilter> inner) const;

 protected:
  SkColorFilter() = default;
};

class SK_API SkColorFilters {
 public:
  // outer(inner(color)); either may be null.
  static sk_sp<SkColorFilter> Compose(const sk_sp<SkColorFilter>& outer,
                                      sk_sp<SkColorFilter> inner);
  // Blends `c` (the source) onto each colour (the destination) with `mode`.
  static sk_sp<SkColorFilter> Blend(const SkColor4f& c, sk_sp<SkColorSpace> cs, SkBlendMode mode);
  static sk_sp<SkColorFilter> Blend(SkColor c, SkBlendMode mode);
  // 4x5 row-major matrix (rows R, G, B, A; columns r, g, b, a, 1) applied to
  // unpremultiplied colour, results clamped to [0, 1].
  static sk_sp<SkColorFilter> Matrix(const SkColorMatrix& matrix);
  static sk_sp<SkColorFilter> Matrix(const float rowMajor[20]);
  // The same matrix applied to (hue, saturation, lightness, alpha).
  static sk_sp<SkColorFilter> HSLAMatrix(const SkColorMatrix& matrix);
  static sk_sp<SkColorFilter> HSLAMatrix(const float rowMajor[20]);
  // Per-channel lookup tables on unpremultiplied bytes; null tables keep a
  // channel unchanged.
  static sk_sp<SkColorFilter> TableARGB(const uint8_t tableA[256],
                                        const uint8_t tableR[256],
                                        const uint8_t tableG[256],
                                        const uint8_t tableB[256]);
  static sk_sp<SkColorFilter> Table(const uint8_t table[256]);
  // dst(c) * (1 - t) + src(c) * t; a null filter stands for the identity.
  static sk_sp<SkColorFilter> Lerp(float t, sk_sp<SkColorFilter> dst, sk_sp<SkColorFilter> src);
  // Multiplies by `mul` and adds `add` (unpremultiplied RGB; alpha unchanged).
  static sk_sp<SkColorFilter> Lighting(SkColor mul, SkColor add);
  static sk_sp<SkColorFilter> LinearToSRGBGamma();
  static sk_sp<SkColorFilter> SRGBToLinearGamma();

 private:
  SkColorFilters() = delete;
};

#endif  // SkColorFilter_DEFINED
