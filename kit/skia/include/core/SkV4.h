// Copyright Orvo Studio authors.
#ifndef SkV4_DEFINED
#define SkV4_DEFINED

// A 4-component float vector; plain value.

struct SkV4 {
  float x, y, z, w;

  bool operator==(const SkV4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
  bool operator!=(const SkV4& v) const { return !(*this == v); }
  static float Dot(const SkV4& a, const SkV4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  SkV4 operator-() const { return {-x, -y, -z, -w}; }
  SkV4 operator+(const SkV4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
  SkV4 operator-(const SkV4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
  SkV4 operator*(const SkV4& v) const { return {x * v.x, y * v.y, z * v.z, w * v.w}; }
  friend SkV4 operator*(const SkV4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
  friend SkV4 operator*(float s, const SkV4& v) { return v * s; }
  const float* ptr() const { return &x; }
  float* ptr() { return &x; }
  float operator[](int i) const { return this->ptr()[i]; }
  float& operator[](int i) { return this->ptr()[i]; }
};

#endif  // SkV4_DEFINED
