// Copyright Orvo Studio authors.
#include "include/core/SkRRect.h"

#include <cstring>

#include "include/core/SkMatrix.h"

namespace {

bool RadiiAreZero(const SkVector radii[4]) {
  for (int i = 0; i < 4; ++i) {
    if (radii[i].fX != 0 || radii[i].fY != 0)
      return false;
  }
  return true;
}

// Scales `a` and `b` by `scale` when their sum exceeds `limit`, in double
// precision, and nudges them until the float sum really fits.
void FitPair(double limit, float* a, float* b) {
  double sum = static_cast<double>(*a) + *b;
  if (sum <= limit)
    return;
  double scale = limit / sum;
  *a = static_cast<float>(*a * scale);
  *b = static_cast<float>(*b * scale);
  while (static_cast<double>(*a) + *b > limit) {
    *a = std::nextafter(*a, 0.0f);
    *b = std::nextafter(*b, 0.0f);
  }
}

}  // namespace

bool SkRRect::initializeRect(const SkRect& rect) {
  fRect = rect.makeSorted();
  if (!fRect.isFinite()) {
    *this = SkRRect();
    return false;
  }
  if (fRect.isEmpty()) {
    std::memset(fRadii, 0, sizeof(fRadii));
    fType = kEmpty_Type;
    return false;
  }
  return true;
}

void SkRRect::setRect(const SkRect& rect) {
  if (!this->initializeRect(rect))
    return;
  std::memset(fRadii, 0, sizeof(fRadii));
  fType = kRect_Type;
}

void SkRRect::setOval(const SkRect& oval) {
  if (!this->initializeRect(oval))
    return;
  SkScalar xRad = fRect.width() / 2;
  SkScalar yRad = fRect.height() / 2;
  for (int i = 0; i < 4; ++i)
    fRadii[i].set(xRad, yRad);
  fType = kOval_Type;
}

void SkRRect::setRectXY(const SkRect& rect, SkScalar xRad, SkScalar yRad) {
  SkVector radii[4] = {{xRad, yRad}, {xRad, yRad}, {xRad, yRad}, {xRad, yRad}};
  this->setRectRadii(rect, radii);
}

void SkRRect::setNinePatch(const SkRect& rect,
                           SkScalar leftRad,
                           SkScalar topRad,
                           SkScalar rightRad,
                           SkScalar bottomRad) {
  SkVector radii[4] = {
      {leftRad, topRad}, {rightRad, topRad}, {rightRad, bottomRad}, {leftRad, bottomRad}};
  this->setRectRadii(rect, radii);
}

void SkRRect::setRectRadii(const SkRect& rect, const SkVector radii[4]) {
  if (!this->initializeRect(rect))
    return;
  for (int i = 0; i < 4; ++i) {
    if (!radii[i].isFinite()) {
      this->setRect(rect);
      return;
    }
  }
  std::memcpy(fRadii, radii, sizeof(fRadii));
  for (int i = 0; i < 4; ++i) {
    // A corner needs both radii to be round.
    if (!(fRadii[i].fX > 0) || !(fRadii[i].fY > 0))
      fRadii[i].set(0, 0);
  }
  if (RadiiAreZero(fRadii)) {
    this->setRect(fRect);
    return;
  }
  this->scaleRadii();
}

bool SkRRect::scaleRadii() {
  // One scale for all corners (the smallest that makes every side fit), as
  // the CSS rule for overlapping corner curves asks.
  double scale = 1.0;
  auto consider = [&scale](double limit, double a, double b) {
    if (a + b > limit)
      scale = std::min(scale, limit / (a + b));
  };
  double width = static_cast<double>(fRect.fRight) - fRect.fLeft;
  double height = static_cast<double>(fRect.fBottom) - fRect.fTop;
  consider(width, fRadii[kUpperLeft_Corner].fX, fRadii[kUpperRight_Corner].fX);
  consider(width, fRadii[kLowerLeft_Corner].fX, fRadii[kLowerRight_Corner].fX);
  consider(height, fRadii[kUpperLeft_Corner].fY, fRadii[kLowerLeft_Corner].fY);
  consider(height, fRadii[kUpperRight_Corner].fY, fRadii[kLowerRight_Corner].fY);
  bool scaled = scale < 1.0;
  if (scaled) {
    for (int i = 0; i < 4; ++i) {
      fRadii[i].fX = static_cast<float>(fRadii[i].fX * scale);
      fRadii[i].fY = static_cast<float>(fRadii[i].fY * scale);
    }
    FitPair(width, &fRadii[kUpperLeft_Corner].fX, &fRadii[kUpperRight_Corner].fX);
    FitPair(width, &fRadii[kLowerLeft_Corner].fX, &fRadii[kLowerRight_Corner].fX);
    FitPair(height, &fRadii[kUpperLeft_Corner].fY, &fRadii[kLowerLeft_Corner].fY);
    FitPair(height, &fRadii[kUpperRight_Corner].fY, &fRadii[kLowerRight_Corner].fY);
  }
  for (int i = 0; i < 4; ++i) {
    if (!(fRadii[i].fX > 0) || !(fRadii[i].fY > 0))
      fRadii[i].set(0, 0);
  }
  this->computeType();
  return scaled;
}

void SkRRect::computeType() {
  if (fRect.isEmpty()) {
    fType = kEmpty_Type;
    return;
  }
  if (RadiiAreZero(fRadii)) {
    fType = kRect_Type;
    return;
  }
  bool allEqual = true;
  for (int i = 1; i < 4; ++i) {
    if (fRadii[i] != fRadii[0])
      allEqual = false;
  }
  if (allEqual) {
    if (fRadii[0].fX >= fRect.width() / 2 && fRadii[0].fY >= fRect.height() / 2) {
      fType = kOval_Type;
    } else {
      fType = kSimple_Type;
    }
    return;
  }
  bool ninePatch = fRadii[kUpperLeft_Corner].fX == fRadii[kLowerLeft_Corner].fX &&
                   fRadii[kUpperLeft_Corner].fY == fRadii[kUpperRight_Corner].fY &&
                   fRadii[kUpperRight_Corner].fX == fRadii[kLowerRight_Corner].fX &&
                   fRadii[kLowerLeft_Corner].fY == fRadii[kLowerRight_Corner].fY;
  fType = ninePatch ? kNinePatch_Type : kComplex_Type;
}

bool operator==(const SkRRect& a, const SkRRect& b) {
  if (a.fRect != b.fRect)
    return false;
  for (int i = 0; i < 4; ++i) {
    if (a.fRadii[i] != b.fRadii[i])
      return false;
  }
  return true;
}

void SkRRect::inset(SkScalar dx, SkScalar dy, SkRRect* dst) const {
  SkRect r = fRect.makeInset(dx, dy);
  bool degenerate = false;
  if (r.fRight <= r.fLeft) {
    degenerate = true;
    r.fLeft = r.fRight = SkScalarAve(r.fLeft, r.fRight);
  }
  if (r.fBottom <= r.fTop) {
    degenerate = true;
    r.fTop = r.fBottom = SkScalarAve(r.fTop, r.fBottom);
  }
  if (degenerate) {
    dst->fRect = r;
    std::memset(dst->fRadii, 0, sizeof(dst->fRadii));
    dst->fType = kEmpty_Type;
    return;
  }
  if (!r.isFinite()) {
    *dst = SkRRect();
    return;
  }
  SkVector radii[4];
  std::memcpy(radii, fRadii, sizeof(radii));
  for (int i = 0; i < 4; ++i) {
    // Square corners stay square; round ones follow the moved sides.
    if (radii[i].fX != 0)
      radii[i].fX -= dx;
    if (radii[i].fY != 0)
      radii[i].fY -= dy;
  }
  dst->setRectRadii(r, radii);
}

bool SkRRect::containsPoint(SkScalar x, SkScalar y) const {
  if (this->isEmpty())
    return false;
  if (x < fRect.fLeft || x > fRect.fRight || y < fRect.fTop || y > fRect.fBottom)
    return false;
  // Find the corner quadrant the point falls in, if any, and test the ellipse.
  SkPoint canonical;
  int index;
  if (x < fRect.fLeft + fRadii[kUpperLeft_Corner].fX &&
      y < fRect.fTop + fRadii[kUpperLeft_Corner].fY) {
    index = kUpperLeft_Corner;
    canonical = {x - (fRect.fLeft + fRadii[index].fX), y - (fRect.fTop + fRadii[index].fY)};
  } else if (x < fRect.fLeft + fRadii[kLowerLeft_Corner].fX &&
             y > fRect.fBottom - fRadii[kLowerLeft_Corner].fY) {
    index = kLowerLeft_Corner;
    canonical = {x - (fRect.fLeft + fRadii[index].fX), y - (fRect.fBottom - fRadii[index].fY)};
  } else if (x > fRect.fRight - fRadii[kUpperRight_Corner].fX &&
             y < fRect.fTop + fRadii[kUpperRight_Corner].fY) {
    index = kUpperRight_Corner;
    canonical = {x - (fRect.fRight - fRadii[index].fX), y - (fRect.fTop + fRadii[index].fY)};
  } else if (x > fRect.fRight - fRadii[kLowerRight_Corner].fX &&
             y > fRect.fBottom - fRadii[kLowerRight_Corner].fY) {
    index = kLowerRight_Corner;
    canonical = {x - (fRect.fRight - fRadii[index].fX), y - (fRect.fBottom - fRadii[index].fY)};
  } else {
    return true;
  }
  double rx = fRadii[index].fX;
  double ry = fRadii[index].fY;
  double dx = canonical.fX / rx;
  double dy = canonical.fY / ry;
  return dx * dx + dy * dy <= 1.0;
}

bool SkRRect::contains(const SkRect& rect) const {
  if (!this->getBounds().contains(rect))
    return false;
  if (this->isRect())
    return true;
  return this->containsPoint(rect.fLeft, rect.fTop) &&
         this->containsPoint(rect.fRight, rect.fTop) &&
         this->containsPoint(rect.fRight, rect.fBottom) &&
         this->containsPoint(rect.fLeft, rect.fBottom);
}

bool SkRRect::isValid() const {
  if (!fRect.isFinite() || !fRect.isSorted())
    return false;
  for (int i = 0; i < 4; ++i) {
    if (fRadii[i].fX < 0 || fRadii[i].fY < 0)
      return false;
  }
  return true;
}

bool SkRRect::transform(const SkMatrix& matrix, SkRRect* dst) const {
  if (matrix.isIdentity()) {
    *dst = *this;
    return true;
  }
  if (!matrix.preservesAxisAlignment() || matrix.hasPerspective())
    return false;
  SkRect newRect;
  if (!matrix.mapRect(&newRect, fRect))
    return false;
  if (newRect.isEmpty()) {
    dst->setEmpty();
    return true;
  }
  // Corner i of the source lands on the corner of the mapped rectangle that
  // the matrix sends it to; radii swap axes under a 90-degree rotation.
  bool swapXY = matrix.getScaleX() == 0;
  SkVector newRadii[4];
  SkPoint corners[4] = {{fRect.fLeft, fRect.fTop},
                        {fRect.fRight, fRect.fTop},
                        {fRect.fRight, fRect.fBottom},
                        {fRect.fLeft, fRect.fBottom}};
  for (int i = 0; i < 4; ++i) {
    SkPoint p = matrix.mapPoint(corners[i]);
    bool left = p.fX <= newRect.centerX();
    bool top = p.fY <= newRect.centerY();
    int target = top ? (left ? kUpperLeft_Corner : kUpperRight_Corner)
                     : (left ? kLowerLeft_Corner : kLowerRight_Corner);
    SkVector r = fRadii[i];
    SkScalar sx = swapXY ? SkScalarAbs(matrix.getSkewX()) : SkScalarAbs(matrix.getScaleX());
    SkScalar sy = swapXY ? SkScalarAbs(matrix.getSkewY()) : SkScalarAbs(matrix.getScaleY());
    if (swapXY) {
      newRadii[target] = {r.fY * sx, r.fX * sy};
    } else {
      newRadii[target] = {r.fX * sx, r.fY * sy};
    }
  }
  dst->setRectRadii(newRect, newRadii);
  return true;
}
