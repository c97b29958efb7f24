// Copyright Orvo Studio authors.
#ifndef SkIPoint_DEFINED
#define SkIPoint_DEFINED

// An integer point (x, y); plain value, no invariants.

#include <cstdint>

struct SkIPoint {
  int32_t fX;
  int32_t fY;

  static constexpr SkIPoint Make(int32_t x, int32_t y) { return {x, y}; }
  constexpr int32_t x() const { return fX; }
  constexpr int32_t y() const { return fY; }
  bool isZero() const { return (fX | fY) == 0; }
  void set(int32_t x, int32_t y) {
    fX = x;
    fY = y;
  }
  SkIPoint operator-() const { return {-fX, -fY}; }
  void operator+=(const SkIPoint& v) {
    fX += v.fX;
    fY += v.fY;
  }
  void operator-=(const SkIPoint& v) {
    fX -= v.fX;
    fY -= v.fY;
  }
  bool equals(int32_t x, int32_t y) const { return fX == x && fY == y; }
  friend bool operator==(const SkIPoint& a, const SkIPoint& b) {
    return a.fX == b.fX && a.fY == b.fY;
  }
  friend bool operator!=(const SkIPoint& a, const SkIPoint& b) { return !(a == b); }
  friend SkIPoint operator-(const SkIPoint& a, const SkIPoint& b) {
    return {a.fX - b.fX, a.fY - b.fY};
  }
  friend SkIPoint operator+(const SkIPoint& a, const SkIPoint& b) {
    return {a.fX + b.fX, a.fY + b.fY};
  }
};

using SkIVector = SkIPoint;

#endif  // SkIPoint_DEFINED
