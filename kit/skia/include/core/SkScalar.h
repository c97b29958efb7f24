// Copyright Orvo Studio authors.
#ifndef SkScalar_DEFINED
#define SkScalar_DEFINED

// SkScalar is a 32-bit float, as in every configuration this kit supports.

#include <cmath>
#include <cstdint>
#include <limits>

typedef float SkScalar;

#define SK_Scalar1 1.0f
#define SK_ScalarHalf 0.5f
#define SK_ScalarInfinity std::numeric_limits<float>::infinity()
#define SK_ScalarNegativeInfinity (-std::numeric_limits<float>::infinity())
#define SK_ScalarNaN std::numeric_limits<float>::quiet_NaN()
#define SK_ScalarMax 3.402823466e+38f
#define SK_ScalarMin (-SK_ScalarMax)
#define SK_ScalarNearlyZero (1.0f / (1 << 12))
#define SK_ScalarPI 3.14159265f
#define SK_ScalarRoot2Over2 0.707106781f
#define SK_FloatPI 3.14159265f

static inline bool SkScalarIsFinite(SkScalar x) {
  return std::isfinite(x);
}
static inline bool SkScalarIsNaN(SkScalar x) {
  return std::isnan(x);
}
static inline bool SkScalarsAreFinite(SkScalar a, SkScalar b) {
  return std::isfinite(a) && std::isfinite(b);
}
static inline bool SkScalarsAreFinite(const SkScalar array[], int count) {
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(array[i]))
      return false;
  }
  return true;
}
static inline SkScalar SkScalarAbs(SkScalar x) {
  return std::fabs(x);
}
static inline SkScalar SkScalarSqrt(SkScalar x) {
  return std::sqrt(x);
}
static inline SkScalar SkScalarSin(SkScalar x) {
  return std::sin(x);
}
static inline SkScalar SkScalarCos(SkScalar x) {
  return std::cos(x);
}
static inline SkScalar SkScalarTan(SkScalar x) {
  return std::tan(x);
}
static inline SkScalar SkScalarATan2(SkScalar y, SkScalar x) {
  return std::atan2(y, x);
}
static inline SkScalar SkScalarFloorToScalar(SkScalar x) {
  return std::floor(x);
}
static inline SkScalar SkScalarCeilToScalar(SkScalar x) {
  return std::ceil(x);
}
static inline SkScalar SkScalarRoundToScalar(SkScalar x) {
  return std::floor(x + 0.5f);
}
static inline SkScalar SkScalarInterp(SkScalar a, SkScalar b, SkScalar t) {
  return a + (b - a) * t;
}
static inline SkScalar SkScalarSquare(SkScalar x) {
  return x * x;
}
static inline SkScalar SkScalarInvert(SkScalar x) {
  return 1.0f / x;
}
static inline SkScalar SkScalarAve(SkScalar a, SkScalar b) {
  return (a + b) * 0.5f;
}
static inline SkScalar SkScalarHalf(SkScalar a) {
  return a * 0.5f;
}
static inline SkScalar SkDegreesToRadians(SkScalar degrees) {
  return degrees * (SK_ScalarPI / 180);
}
static inline SkScalar SkRadiansToDegrees(SkScalar radians) {
  return radians * (180 / SK_ScalarPI);
}

// Saturating conversions: NaN becomes 0, out-of-range values the nearest bound.
static inline int32_t sk_float_saturate2int(float x) {
  if (!(x == x))
    return 0;
  if (x >= 2147483520.0f)
    return INT32_MAX;
  if (x <= -2147483520.0f)
    return INT32_MIN;
  return static_cast<int32_t>(x);
}
static inline int32_t SkScalarFloorToInt(SkScalar x) {
  return sk_float_saturate2int(std::floor(x));
}
static inline int32_t SkScalarCeilToInt(SkScalar x) {
  return sk_float_saturate2int(std::ceil(x));
}
static inline int32_t SkScalarRoundToInt(SkScalar x) {
  return sk_float_saturate2int(std::floor(x + 0.5f));
}
static inline int32_t SkScalarTruncToInt(SkScalar x) {
  return sk_float_saturate2int(x);
}

static inline bool SkScalarNearlyZero(SkScalar x, SkScalar tolerance = SK_ScalarNearlyZero) {
  return SkScalarAbs(x) <= tolerance;
}
static inline bool SkScalarNearlyEqual(SkScalar x,
                                       SkScalar y,
                                       SkScalar tolerance = SK_ScalarNearlyZero) {
  return SkScalarAbs(x - y) <= tolerance;
}
static inline bool SkScalarIsInt(SkScalar x) {
  return x == std::floor(x);
}

#endif  // SkScalar_DEFINED
