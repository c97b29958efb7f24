// Copyright Orvo Studio authors.
#ifndef SkV2_DEFINED
#define SkV2_DEFINED

// A 2-component float vector; plain value.

#include <cmath>

struct SkV2 {
  float x, y;

  bool operator==(const SkV2 v) const { return x == v.x && y == v.y; }
  bool operator!=(const SkV2 v) const { return !(*this == v); }
  static float Dot(SkV2 a, SkV2 b) { return a.x * b.x + a.y * b.y; }
  static float Cross(SkV2 a, SkV2 b) { return a.x * b.y - a.y * b.x; }
  SkV2 operator-() const { return {-x, -y}; }
  SkV2 operator+(SkV2 v) const { return {x + v.x, y + v.y}; }
  SkV2 operator-(SkV2 v) const { return {x - v.x, y - v.y}; }
  SkV2 operator*(SkV2 v) const { return {x * v.x, y * v.y}; }
  friend SkV2 operator*(SkV2 v, float s) { return {v.x * s, v.y * s}; }
  friend SkV2 operator*(float s, SkV2 v) { return {v.x * s, v.y * s}; }
  float lengthSquared() const { return Dot(*this, *this); }
  float length() const { return std::sqrt(this->lengthSquared()); }
  float dot(SkV2 v) const { return Dot(*this, v); }
  float cross(SkV2 v) const { return Cross(*this, v); }
  const float* ptr() const { return &x; }
  float* ptr() { return &x; }
};

#endif  // SkV2_DEFINED
