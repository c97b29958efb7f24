// Copyright Orvo Studio authors.
#ifndef SkSize_DEFINED
#define SkSize_DEFINED

// A float width and height; empty when either is not positive.

#include "include/core/SkISize.h"
#include "include/core/SkScalar.h"

struct SkSize {
  SkScalar fWidth;
  SkScalar fHeight;

  static constexpr SkSize Make(SkScalar w, SkScalar h) { return {w, h}; }
  static constexpr SkSize Make(const SkISize& src) {
    return {static_cast<SkScalar>(src.width()), static_cast<SkScalar>(src.height())};
  }
  static constexpr SkSize MakeEmpty() { return {0, 0}; }
  void set(SkScalar w, SkScalar h) { *this = SkSize{w, h}; }
  bool isZero() const { return 0 == fWidth && 0 == fHeight; }
  bool isEmpty() const { return fWidth <= 0 || fHeight <= 0; }
  void setEmpty() { *this = SkSize{0, 0}; }
  SkScalar width() const { return fWidth; }
  SkScalar height() const { return fHeight; }
  bool equals(SkScalar w, SkScalar h) const { return fWidth == w && fHeight == h; }
  SkISize toRound() const { return {SkScalarRoundToInt(fWidth), SkScalarRoundToInt(fHeight)}; }
  SkISize toCeil() const { return {SkScalarCeilToInt(fWidth), SkScalarCeilToInt(fHeight)}; }
  SkISize toFloor() const { return {SkScalarFloorToInt(fWidth), SkScalarFloorToInt(fHeight)}; }
  friend bool operator==(const SkSize& a, const SkSize& b) {
    return a.fWidth == b.fWidth && a.fHeight == b.fHeight;
  }
  friend bool operator!=(const SkSize& a, const SkSize& b) { return !(a == b); }
};

#endif  // SkSize_DEFINED
