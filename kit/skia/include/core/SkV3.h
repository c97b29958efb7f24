// Copyright Orvo Studio authors.
#ifndef SkV3_DEFINED
#define SkV3_DEFINED

// A 3-component float vector; plain value.

#include <cmath>

struct SkV3 {
  float x, y, z;

  bool operator==(const SkV3& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const SkV3& v) const { return !(*this == v); }
  static float Dot(const SkV3& a, const SkV3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static SkV3 Cross(const SkV3& a, const SkV3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  SkV3 operator-() const { return {-x, -y, -z}; }
  SkV3 operator+(const SkV3& v) const { return {x + v.x, y + v.y, z + v.z}; }
  SkV3 operator-(const SkV3& v) const { return {x - v.x, y - v.y, z - v.z}; }
  SkV3 operator*(const SkV3& v) const { return {x * v.x, y * v.y, z * v.z}; }
  friend SkV3 operator*(const SkV3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
  friend SkV3 operator*(float s, const SkV3& v) { return v * s; }
  float lengthSquared() const { return Dot(*this, *this); }
  float length() const { return std::sqrt(Dot(*this, *this)); }
  float dot(const SkV3& v) const { return Dot(*this, v); }
  SkV3 cross(const SkV3& v) const { return Cross(*this, v); }
  const float* ptr() const { return &x; }
  float* ptr() { return &x; }
};

#endif  // SkV3_DEFINED
