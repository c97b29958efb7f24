// Copyright Orvo Studio authors.
#ifndef SkPoint3_DEFINED
#define SkPoint3_DEFINED

// A point of three floats (homogeneous 2D or 3D); plain value.

#include "include/core/SkScalar.h"

struct SkPoint3 {
  SkScalar fX;
  SkScalar fY;
  SkScalar fZ;

  static SkPoint3 Make(SkScalar x, SkScalar y, SkScalar z) { return {x, y, z}; }
  SkScalar x() const { return fX; }
  SkScalar y() const { return fY; }
  SkScalar z() const { return fZ; }
  void set(SkScalar x, SkScalar y, SkScalar z) {
    fX = x;
    fY = y;
    fZ = z;
  }
  friend bool operator==(const SkPoint3& a, const SkPoint3& b) {
    return a.fX == b.fX && a.fY == b.fY && a.fZ == b.fZ;
  }
  friend bool operator!=(const SkPoint3& a, const SkPoint3& b) { return !(a == b); }
};

#endif  // SkPoint3_DEFINED
