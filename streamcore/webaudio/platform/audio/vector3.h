// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_VECTOR3_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_VECTOR3_H_

// A point or direction in the listener's space, in single precision as the
// panning computations specify. A plain value type.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace blink {

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(const Vector3& a, const Vector3& b) = default;

  float Dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
  Vector3 Cross(const Vector3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  float Length() const { return std::sqrt(Dot(*this)); }
  bool IsZero() const { return x == 0 && y == 0 && z == 0; }

  // False, leaving `out` alone, when the vector has no length to divide by.
  bool GetNormalized(Vector3* out) const {
    const float length = Length();
    if (!(length > 0) || !std::isfinite(length)) {
      return false;
    }
    *out = {x / length, y / length, z / length};
    return true;
  }

  // The angle between the two, in degrees; 0 when either is zero.
  static double AngleInDegrees(const Vector3& a, const Vector3& b) {
    const double lengths = static_cast<double>(a.Length()) * b.Length();
    if (lengths == 0) {
      return 0;
    }
    const double cosine = std::clamp(static_cast<double>(a.Dot(b)) / lengths, -1.0, 1.0);
    return std::acos(cosine) * 180 / std::numbers::pi;
  }
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_VECTOR3_H_
