// Copyright Orvo Studio authors.
#include "include/core/SkPoint.h"

#include <cmath>

bool SkPoint::setLength(SkScalar length) {
  double x = fX, y = fY;
  double mag = std::sqrt(x * x + y * y);
  if (!(mag > 0) || !std::isfinite(mag)) {
    this->set(0, 0);
    return false;
  }
  double scale = length / mag;
  float nx = static_cast<float>(x * scale), ny = static_cast<float>(y * scale);
  if (!std::isfinite(nx) || !std::isfinite(ny) || (nx == 0 && ny == 0)) {
    this->set(0, 0);
    return false;
  }
  this->set(nx, ny);
  return true;
}

bool SkPoint::normalize() {
  return this->setLength(1);
}

bool SkPoint::setNormalize(SkScalar x, SkScalar y) {
  this->set(x, y);
  return this->normalize();
}
