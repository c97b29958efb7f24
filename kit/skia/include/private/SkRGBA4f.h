// Copyright Orvo Studio authors.
#ifndef SkRGBA4f_DEFINED
#define SkRGBA4f_DEFINED

// Four float colour channels; the template argument says whether they are
// premultiplied. Plain value; no clamping unless asked.

#include <algorithm>
#include <array>
#include <cstdint>

#include "include/core/SkAlphaType.h"

template <SkAlphaType kAT>
struct SkRGBA4f {
  float fR;
  float fG;
  float fB;
  float fA;

  bool operator==(const SkRGBA4f& other) const {
    return fA == other.fA && fR == other.fR && fG == other.fG && fB == other.fB;
  }
  bool operator!=(const SkRGBA4f& other) const { return !(*this == other); }
  SkRGBA4f operator*(float scale) const { return {fR * scale, fG * scale, fB * scale, fA * scale}; }
  SkRGBA4f operator*(const SkRGBA4f& scale) const {
    return {fR * scale.fR, fG * scale.fG, fB * scale.fB, fA * scale.fA};
  }
  SkRGBA4f operator+(const SkRGBA4f& o) const {
    return {fR + o.fR, fG + o.fG, fB + o.fB, fA + o.fA};
  }
  const float* vec() const { return &fR; }
  float* vec() { return &fR; }
  std::array<float, 4> array() const { return {fR, fG, fB, fA}; }
  float operator[](int index) const { return this->vec()[index]; }
  float& operator[](int index) { return this->vec()[index]; }
  bool isOpaque() const { return fA == 1.0f; }
  bool fitsInBytes() const {
    return fR >= 0 && fR <= 1 && fG >= 0 && fG <= 1 && fB >= 0 && fB <= 1 && fA >= 0 && fA <= 1;
  }

  // From 8-bit unpremultiplied ARGB (0xAARRGGBB).
  static SkRGBA4f FromColor(uint32_t color);
  static SkRGBA4f FromPMColor(uint32_t pmcolor);
  // To 8-bit unpremultiplied ARGB, clamping and rounding each channel.
  uint32_t toSkColor() const;
  static SkRGBA4f FromBytes_RGBA(uint32_t color);
  uint32_t toBytes_RGBA() const;

  SkRGBA4f<kPremul_SkAlphaType> premul() const {
    static_assert(kAT == kUnpremul_SkAlphaType, "");
    return {fR * fA, fG * fA, fB * fA, fA};
  }
  SkRGBA4f<kUnpremul_SkAlphaType> unpremul() const {
    static_assert(kAT == kPremul_SkAlphaType, "");
    if (fA == 0.0f)
      return {0, 0, 0, 0};
    float invAlpha = 1 / fA;
    return {fR * invAlpha, fG * invAlpha, fB * invAlpha, fA};
  }
  SkRGBA4f makeOpaque() const { return {fR, fG, fB, 1.0f}; }
  SkRGBA4f pinAlpha() const { return {fR, fG, fB, std::clamp(fA, 0.0f, 1.0f)}; }
  SkRGBA4f withAlpha(float alpha) const { return {fR, fG, fB, alpha}; }
};

#endif  // SkRGBA4f_DEFINED
