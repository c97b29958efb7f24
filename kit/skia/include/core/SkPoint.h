// Copyright Orvo Studio authors.
#ifndef SkPoint_DEFINED
#define SkPoint_DEFINED

// A point or vector of two floats; plain value, no invariants.

#include "include/core/SkIPoint.h"
#include "include/core/SkScalar.h"

struct SkPoint {
  SkScalar fX;
  SkScalar fY;

  static constexpr SkPoint Make(SkScalar x, SkScalar y) { return {x, y}; }
  constexpr SkScalar x() const { return fX; }
  constexpr SkScalar y() const { return fY; }
  bool isZero() const { return (0 == fX) & (0 == fY); }
  void set(SkScalar x, SkScalar y) {
    fX = x;
    fY = y;
  }
  void iset(int32_t x, int32_t y) {
    fX = static_cast<SkScalar>(x);
    fY = static_cast<SkScalar>(y);
  }
  void iset(const SkIPoint& p) { this->iset(p.fX, p.fY); }
  void setAbs(const SkPoint& pt) {
    fX = SkScalarAbs(pt.fX);
    fY = SkScalarAbs(pt.fY);
  }
  static void Offset(SkPoint points[], int count, const SkPoint& offset) {
    Offset(points, count, offset.fX, offset.fY);
  }
  static void Offset(SkPoint points[], int count, SkScalar dx, SkScalar dy) {
    for (int i = 0; i < count; ++i)
      points[i].offset(dx, dy);
  }
  void offset(SkScalar dx, SkScalar dy) {
    fX += dx;
    fY += dy;
  }
  SkScalar length() const { return SkPoint::Length(fX, fY); }
  SkScalar distanceToOrigin() const { return this->length(); }
  // Scales the vector to unit length; false (and zero) when it cannot.
  bool normalize();
  bool setNormalize(SkScalar x, SkScalar y);
  bool setLength(SkScalar length);
  void scale(SkScalar scale, SkPoint* dst) const { dst->set(fX * scale, fY * scale); }
  void scale(SkScalar value) { this->scale(value, this); }
  void negate() {
    fX = -fX;
    fY = -fY;
  }
  SkPoint operator-() const { return {-fX, -fY}; }
  void operator+=(const SkPoint& v) {
    fX += v.fX;
    fY += v.fY;
  }
  void operator-=(const SkPoint& v) {
    fX -= v.fX;
    fY -= v.fY;
  }
  SkPoint operator*(SkScalar scale) const { return {fX * scale, fY * scale}; }
  SkPoint& operator*=(SkScalar scale) {
    fX *= scale;
    fY *= scale;
    return *this;
  }
  bool isFinite() const { return SkScalarsAreFinite(fX, fY); }
  bool equals(SkScalar x, SkScalar y) const { return fX == x && fY == y; }
  friend bool operator==(const SkPoint& a, const SkPoint& b) {
    return a.fX == b.fX && a.fY == b.fY;
  }
  friend bool operator!=(const SkPoint& a, const SkPoint& b) { return !(a == b); }
  friend SkPoint operator-(const SkPoint& a, const SkPoint& b) {
    return {a.fX - b.fX, a.fY - b.fY};
  }
  friend SkPoint operator+(const SkPoint& a, const SkPoint& b) {
    return {a.fX + b.fX, a.fY + b.fY};
  }
  static SkScalar Length(SkScalar x, SkScalar y) {
    return static_cast<SkScalar>(
        std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
  }
  static SkScalar Normalize(SkPoint* vec) {
    SkScalar len = vec->length();
    if (!vec->normalize())
      return 0;
    return len;
  }
  static SkScalar Distance(const SkPoint& a, const SkPoint& b) {
    return Length(a.fX - b.fX, a.fY - b.fY);
  }
  static SkScalar DotProduct(const SkPoint& a, const SkPoint& b) {
    return a.fX * b.fX + a.fY * b.fY;
  }
  static SkScalar CrossProduct(const SkPoint& a, const SkPoint& b) {
    return a.fX * b.fY - a.fY * b.fX;
  }
  SkScalar cross(const SkPoint& vec) const { return CrossProduct(*this, vec); }
  SkScalar dot(const SkPoint& vec) const { return DotProduct(*this, vec); }
};

using SkVector = SkPoint;

#endif  // SkPoint_DEFINED
