// Copyright Orvo Studio authors.
#include "include/core/SkRect.h"

#include <cmath>

bool SkRect::setBoundsCheck(const SkPoint pts[], int count) {
  if (count <= 0) {
    this->setEmpty();
    return true;
  }
  float l = pts[0].fX, t = pts[0].fY, r = l, b = t;
  bool finite = true;
  for (int i = 0; i < count; ++i) {
    float x = pts[i].fX, y = pts[i].fY;
    if (!std::isfinite(x) || !std::isfinite(y))
      finite = false;
    l = std::min(l, x);
    t = std::min(t, y);
    r = std::max(r, x);
    b = std::max(b, y);
  }
  if (!finite) {
    this->setEmpty();
    return false;
  }
  this->setLTRB(l, t, r, b);
  return true;
}
