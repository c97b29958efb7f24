// Copyright Orvo Studio authors.
#include "include/core/SkMatrix.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "include/core/SkPoint3.h"

namespace {

// Points closer than this to the viewer plane are clipped away before a
// perspective divide, so a quad crossing w = 0 maps to finite bounds.
constexpr double kW0PlaneDistance = 1.0 / (1 << 14);

double Det2x2(double a, double b, double c, double d) {
  return a * d - b * c;
}

}  // namespace

const SkMatrix& SkMatrix::I() {
  static const SkMatrix identity;
  return identity;
}

const SkMatrix& SkMatrix::InvalidMatrix() {
  static const SkMatrix invalid =
      SkMatrix::MakeAll(SK_ScalarMax, SK_ScalarMax, SK_ScalarMax, SK_ScalarMax, SK_ScalarMax,
                        SK_ScalarMax, SK_ScalarMax, SK_ScalarMax, SK_ScalarMax);
  return invalid;
}

SkMatrix::TypeMask SkMatrix::getType() const {
  int mask = 0;
  if (fMat[kMPersp0] != 0 || fMat[kMPersp1] != 0 || fMat[kMPersp2] != 1) {
    return static_cast<TypeMask>(kPerspective_Mask | kAffine_Mask | kScale_Mask | kTranslate_Mask);
  }
  if (fMat[kMTransX] != 0 || fMat[kMTransY] != 0)
    mask |= kTranslate_Mask;
  if (fMat[kMSkewX] != 0 || fMat[kMSkewY] != 0)
    mask |= kAffine_Mask | kScale_Mask;
  if (fMat[kMScaleX] != 1 || fMat[kMScaleY] != 1)
    mask |= kScale_Mask;
  return static_cast<TypeMask>(mask);
}

bool SkMatrix::rectStaysRect() const {
  if (this->hasPerspective())
    return false;
  float m00 = fMat[kMScaleX], m01 = fMat[kMSkewX], m10 = fMat[kMSkewY], m11 = fMat[kMScaleY];
  if (m01 == 0 && m10 == 0)
    return m00 != 0 && m11 != 0;
  if (m00 == 0 && m11 == 0)
    return m01 != 0 && m10 != 0;
  return false;
}

bool SkMatrix::isSimilarity(SkScalar tol) const {
  if (this->hasPerspective())
    return false;
  SkScalar mx = fMat[kMScaleX], my = fMat[kMScaleY], sx = fMat[kMSkewX], sy = fMat[kMSkewY];
  if (SkScalarNearlyZero(mx * my - sx * sy, tol * tol))
    return false;
  return SkScalarNearlyEqual(mx, my, tol) && SkScalarNearlyEqual(sx, -sy, tol);
}

bool SkMatrix::preservesRightAngles(SkScalar tol) const {
  if (this->hasPerspective())
    return false;
  SkScalar mx = fMat[kMScaleX], my = fMat[kMScaleY], sx = fMat[kMSkewX], sy = fMat[kMSkewY];
  if (SkScalarNearlyZero(mx * my - sx * sy, tol * tol))
    return false;
  return SkScalarNearlyZero(mx * sx + sy * my, tol);
}

SkMatrix& SkMatrix::setScale(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py) {
  return this->setAll(sx, 0, px - sx * px, 0, sy, py - sy * py, 0, 0, 1);
}

SkMatrix& SkMatrix::setSinCos(SkScalar sinV, SkScalar cosV, SkScalar px, SkScalar py) {
  const SkScalar oneMinusCosV = 1 - cosV;
  return this->setAll(cosV, -sinV, sinV * py + oneMinusCosV * px, sinV, cosV,
                      -sinV * px + oneMinusCosV * py, 0, 0, 1);
}

SkMatrix& SkMatrix::setSinCos(SkScalar sinV, SkScalar cosV) {
  return this->setAll(cosV, -sinV, 0, sinV, cosV, 0, 0, 0, 1);
}

namespace {
// Sine and cosine of an angle in degrees, snapped so that multiples of 90
// degrees give exact zeros and ones.
void SinCosDegrees(SkScalar degrees, SkScalar* sinV, SkScalar* cosV) {
  double rad = static_cast<double>(degrees) * (M_PI / 180.0);
  double s = std::sin(rad);
  double c = std::cos(rad);
  constexpr double kSnap = 1.0 / (1 << 16);
  if (std::fabs(s) < kSnap * kSnap)
    s = 0;
  if (std::fabs(c) < kSnap * kSnap)
    c = 0;
  *sinV = static_cast<SkScalar>(s);
  *cosV = static_cast<SkScalar>(c);
}
}  // namespace

SkMatrix& SkMatrix::setRotate(SkScalar degrees, SkScalar px, SkScalar py) {
  SkScalar s, c;
  SinCosDegrees(degrees, &s, &c);
  return this->setSinCos(s, c, px, py);
}

SkMatrix& SkMatrix::setRotate(SkScalar degrees) {
  SkScalar s, c;
  SinCosDegrees(degrees, &s, &c);
  return this->setSinCos(s, c);
}

SkMatrix& SkMatrix::setSkew(SkScalar kx, SkScalar ky, SkScalar px, SkScalar py) {
  return this->setAll(1, kx, -kx * py, ky, 1, -ky * px, 0, 0, 1);
}

SkMatrix& SkMatrix::setSkew(SkScalar kx, SkScalar ky) {
  return this->setAll(1, kx, 0, ky, 1, 0, 0, 0, 1);
}

SkMatrix& SkMatrix::setConcat(const SkMatrix& a, const SkMatrix& b) {
  if (a.isIdentity()) {
    *this = b;
    return *this;
  }
  if (b.isIdentity()) {
    *this = a;
    return *this;
  }
  SkScalar tmp[9];
  if (!a.hasPerspective() && !b.hasPerspective()) {
    // Affine products in float, as the float entries already carry the
    // precision; the fused terms keep scale/translate results exact.
    tmp[kMScaleX] = a.fMat[0] * b.fMat[0] + a.fMat[1] * b.fMat[3];
    tmp[kMSkewX] = a.fMat[0] * b.fMat[1] + a.fMat[1] * b.fMat[4];
    tmp[kMTransX] = a.fMat[0] * b.fMat[2] + a.fMat[1] * b.fMat[5] + a.fMat[2];
    tmp[kMSkewY] = a.fMat[3] * b.fMat[0] + a.fMat[4] * b.fMat[3];
    tmp[kMScaleY] = a.fMat[3] * b.fMat[1] + a.fMat[4] * b.fMat[4];
    tmp[kMTransY] = a.fMat[3] * b.fMat[2] + a.fMat[4] * b.fMat[5] + a.fMat[5];
    tmp[kMPersp0] = 0;
    tmp[kMPersp1] = 0;
    tmp[kMPersp2] = 1;
  } else {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        double v = 0;
        for (int k = 0; k < 3; ++k)
          v += static_cast<double>(a.fMat[r * 3 + k]) * b.fMat[k * 3 + c];
        tmp[r * 3 + c] = static_cast<SkScalar>(v);
      }
    }
  }
  std::memcpy(fMat, tmp, sizeof(tmp));
  return *this;
}

namespace {

// The pivoted forms as whole matrices, so that pre* and post* differ only in
// the side they concatenate on.
SkMatrix ScaleAbout(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py) {
  SkMatrix m;
  m.setScale(sx, sy, px, py);
  return m;
}

SkMatrix RotateAbout(SkScalar degrees, SkScalar px, SkScalar py) {
  SkMatrix m;
  m.setRotate(degrees, px, py);
  return m;
}

}  // namespace

SkMatrix& SkMatrix::preTranslate(SkScalar dx, SkScalar dy) {
  return this->preConcat(SkMatrix::Translate(dx, dy));
}
SkMatrix& SkMatrix::preScale(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py) {
  return this->preConcat(ScaleAbout(sx, sy, px, py));
}
SkMatrix& SkMatrix::preScale(SkScalar sx, SkScalar sy) {
  return this->preConcat(SkMatrix::Scale(sx, sy));
}
SkMatrix& SkMatrix::preRotate(SkScalar degrees, SkScalar px, SkScalar py) {
  return this->preConcat(RotateAbout(degrees, px, py));
}
SkMatrix& SkMatrix::preRotate(SkScalar degrees) {
  return this->preConcat(SkMatrix::RotateDeg(degrees));
}
SkMatrix& SkMatrix::preSkew(SkScalar kx, SkScalar ky) {
  return this->preConcat(SkMatrix::Skew(kx, ky));
}
SkMatrix& SkMatrix::preConcat(const SkMatrix& other) {
  return this->setConcat(*this, other);
}
SkMatrix& SkMatrix::postTranslate(SkScalar dx, SkScalar dy) {
  return this->postConcat(SkMatrix::Translate(dx, dy));
}
SkMatrix& SkMatrix::postScale(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py) {
  return this->postConcat(ScaleAbout(sx, sy, px, py));
}
SkMatrix& SkMatrix::postScale(SkScalar sx, SkScalar sy) {
  return this->postConcat(SkMatrix::Scale(sx, sy));
}
SkMatrix& SkMatrix::postRotate(SkScalar degrees, SkScalar px, SkScalar py) {
  return this->postConcat(RotateAbout(degrees, px, py));
}
SkMatrix& SkMatrix::postRotate(SkScalar degrees) {
  return this->postConcat(SkMatrix::RotateDeg(degrees));
}
SkMatrix& SkMatrix::postSkew(SkScalar kx, SkScalar ky) {
  return this->postConcat(SkMatrix::Skew(kx, ky));
}
SkMatrix& SkMatrix::postConcat(const SkMatrix& other) {
  return this->setConcat(other, *this);
}

bool SkMatrix::setRectToRect(const SkRect& src, const SkRect& dst, ScaleToFit align) {
  if (src.isEmpty()) {
    this->reset();
    return false;
  }
  if (dst.isEmpty()) {
    this->setAll(0, 0, 0, 0, 0, 0, 0, 0, 1);
    return true;
  }
  SkScalar tx, sx = dst.width() / src.width();
  SkScalar ty, sy = dst.height() / src.height();
  bool xLarger = false;
  if (align != kFill_ScaleToFit) {
    if (sx > sy) {
      xLarger = true;
      sx = sy;
    } else {
      sy = sx;
    }
  }
  tx = dst.fLeft - src.fLeft * sx;
  ty = dst.fTop - src.fTop * sy;
  if (align == kCenter_ScaleToFit || align == kEnd_ScaleToFit) {
    SkScalar diff;
    if (xLarger) {
      diff = dst.width() - src.width() * sy;
    } else {
      diff = dst.height() - src.height() * sy;
    }
    if (align == kCenter_ScaleToFit)
      diff = SkScalarHalf(diff);
    if (xLarger) {
      tx += diff;
    } else {
      ty += diff;
    }
  }
  this->setAll(sx, 0, tx, 0, sy, ty, 0, 0, 1);
  return true;
}

namespace {

// 3x3 in double, row major, for the polygon solvers.
struct Mat3d {
  double m[9];
  static Mat3d From(const SkMatrix& s) {
    Mat3d r;
    for (int i = 0; i < 9; ++i)
      r.m[i] = s[i];
    return r;
  }
  SkMatrix toSk() const {
    SkMatrix s;
    for (int i = 0; i < 9; ++i)
      s[i] = static_cast<SkScalar>(m[i]);
    return s;
  }
  Mat3d operator*(const Mat3d& b) const {
    Mat3d r;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        double v = 0;
        for (int k = 0; k < 3; ++k)
          v += m[i * 3 + k] * b.m[k * 3 + j];
        r.m[i * 3 + j] = v;
      }
    }
    return r;
  }
  bool invert(Mat3d* out) const {
    const double* a = m;
    double c0 = a[4] * a[8] - a[5] * a[7];
    double c1 = a[5] * a[6] - a[3] * a[8];
    double c2 = a[3] * a[7] - a[4] * a[6];
    double det = a[0] * c0 + a[1] * c1 + a[2] * c2;
    if (!std::isfinite(det) || std::fabs(det) < 1e-30)
      return false;
    double inv = 1.0 / det;
    out->m[0] = c0 * inv;
    out->m[1] = (a[2] * a[7] - a[1] * a[8]) * inv;
    out->m[2] = (a[1] * a[5] - a[2] * a[4]) * inv;
    out->m[3] = c1 * inv;
    out->m[4] = (a[0] * a[8] - a[2] * a[6]) * inv;
    out->m[5] = (a[2] * a[3] - a[0] * a[5]) * inv;
    out->m[6] = c2 * inv;
    out->m[7] = (a[1] * a[6] - a[0] * a[7]) * inv;
    out->m[8] = (a[0] * a[4] - a[1] * a[3]) * inv;
    for (double v : out->m) {
      if (!std::isfinite(v))
        return false;
    }
    return true;
  }
};

// The matrix that maps the unit-square-like basis of `count` points onto
// them: for 2 points a similarity basis, for 3 an affine one, for 4 the
// projective map of the unit square (Heckbert's square-to-quad).
bool PolyBasis(const SkPoint p[], int count, Mat3d* out) {
  Mat3d& r = *out;
  switch (count) {
    case 2: {
      double dx = p[1].fX - p[0].fX;
      double dy = p[1].fY - p[0].fY;
      if (dx == 0 && dy == 0)
        return false;
      r.m[0] = dx;
      r.m[1] = -dy;
      r.m[2] = p[0].fX;
      r.m[3] = dy;
      r.m[4] = dx;
      r.m[5] = p[0].fY;
      r.m[6] = 0;
      r.m[7] = 0;
      r.m[8] = 1;
      return true;
    }
    case 3: {
      r.m[0] = p[1].fX - p[0].fX;
      r.m[1] = p[2].fX - p[0].fX;
      r.m[2] = p[0].fX;
      r.m[3] = p[1].fY - p[0].fY;
      r.m[4] = p[2].fY - p[0].fY;
      r.m[5] = p[0].fY;
      r.m[6] = 0;
      r.m[7] = 0;
      r.m[8] = 1;
      return Det2x2(r.m[0], r.m[1], r.m[3], r.m[4]) != 0;
    }
    case 4: {
      // Unit square corners (0,0), (1,0), (1,1), (0,1) map to p0, p1, p2, p3.
      double x0 = p[0].fX, y0 = p[0].fY, x1 = p[1].fX, y1 = p[1].fY;
      double x2 = p[2].fX, y2 = p[2].fY, x3 = p[3].fX, y3 = p[3].fY;
      double sx = x0 - x1 + x2 - x3;
      double sy = y0 - y1 + y2 - y3;
      double a, b, c, d, e, f, g, h;
      if (sx == 0 && sy == 0) {
        a = x1 - x0;
        b = x2 - x1;
        c = x0;
        d = y1 - y0;
        e = y2 - y1;
        f = y0;
        g = 0;
        h = 0;
      } else {
        double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        double den = Det2x2(dx1, dx2, dy1, dy2);
        if (den == 0)
          return false;
        g = Det2x2(sx, dx2, sy, dy2) / den;
        h = Det2x2(dx1, sx, dy1, sy) / den;
        a = x1 - x0 + g * x1;
        b = x3 - x0 + h * x3;
        c = x0;
        d = y1 - y0 + g * y1;
        e = y3 - y0 + h * y3;
        f = y0;
      }
      r.m[0] = a;
      r.m[1] = b;
      r.m[2] = c;
      r.m[3] = d;
      r.m[4] = e;
      r.m[5] = f;
      r.m[6] = g;
      r.m[7] = h;
      r.m[8] = 1;
      Mat3d unused;
      return r.invert(&unused);
    }
    default:
      return false;
  }
}

}  // namespace

bool SkMatrix::setPolyToPoly(const SkPoint src[], const SkPoint dst[], int count) {
  if (count < 0 || count > 4)
    return false;
  if (count == 0) {
    this->reset();
    return true;
  }
  if (count == 1) {
    this->setTranslate(dst[0].fX - src[0].fX, dst[0].fY - src[0].fY);
    return true;
  }
  Mat3d srcBasis, dstBasis, srcInverse;
  if (!PolyBasis(src, count, &srcBasis) || !PolyBasis(dst, count, &dstBasis))
    return false;
  if (!srcBasis.invert(&srcInverse))
    return false;
  Mat3d result = dstBasis * srcInverse;
  // Normalise so that the last entry is 1, as the float form expects.
  if (result.m[8] != 0 && result.m[8] != 1) {
    double s = 1.0 / result.m[8];
    for (double& v : result.m)
      v *= s;
  }
  SkMatrix out = result.toSk();
  if (!out.isFinite())
    return false;
  *this = out;
  return true;
}

bool SkMatrix::invert(SkMatrix* inverse) const {
  TypeMask type = this->getType();
  if (type == kIdentity_Mask) {
    if (inverse)
      inverse->reset();
    return true;
  }
  if (!(type & ~(kScale_Mask | kTranslate_Mask))) {
    if (fMat[kMScaleX] == 0 || fMat[kMScaleY] == 0)
      return false;
    double invX = 1.0 / fMat[kMScaleX];
    double invY = 1.0 / fMat[kMScaleY];
    SkMatrix result;
    result.setAll(static_cast<SkScalar>(invX), 0, static_cast<SkScalar>(-fMat[kMTransX] * invX), 0,
                  static_cast<SkScalar>(invY), static_cast<SkScalar>(-fMat[kMTransY] * invY), 0, 0,
                  1);
    if (!result.isFinite())
      return false;
    if (inverse)
      *inverse = result;
    return true;
  }
  Mat3d m = Mat3d::From(*this);
  Mat3d inv;
  if (!m.invert(&inv))
    return false;
  if (!this->hasPerspective()) {
    inv.m[6] = 0;
    inv.m[7] = 0;
    inv.m[8] = 1;
  }
  SkMatrix result = inv.toSk();
  if (!result.isFinite())
    return false;
  if (inverse)
    *inverse = result;
  return true;
}

void SkMatrix::SetAffineIdentity(SkScalar affine[6]) {
  affine[kAScaleX] = 1;
  affine[kASkewY] = 0;
  affine[kASkewX] = 0;
  affine[kAScaleY] = 1;
  affine[kATransX] = 0;
  affine[kATransY] = 0;
}

bool SkMatrix::asAffine(SkScalar affine[6]) const {
  if (this->hasPerspective())
    return false;
  if (affine) {
    affine[kAScaleX] = fMat[kMScaleX];
    affine[kASkewY] = fMat[kMSkewY];
    affine[kASkewX] = fMat[kMSkewX];
    affine[kAScaleY] = fMat[kMScaleY];
    affine[kATransX] = fMat[kMTransX];
    affine[kATransY] = fMat[kMTransY];
  }
  return true;
}

SkMatrix& SkMatrix::setAffine(const SkScalar affine[6]) {
  return this->setAll(affine[kAScaleX], affine[kASkewX], affine[kATransX], affine[kASkewY],
                      affine[kAScaleY], affine[kATransY], 0, 0, 1);
}

SkPoint SkMatrix::mapXY(SkScalar x, SkScalar y) const {
  if (!this->hasPerspective()) {
    return {fMat[kMScaleX] * x + fMat[kMSkewX] * y + fMat[kMTransX],
            fMat[kMSkewY] * x + fMat[kMScaleY] * y + fMat[kMTransY]};
  }
  double X = static_cast<double>(fMat[0]) * x + static_cast<double>(fMat[1]) * y + fMat[2];
  double Y = static_cast<double>(fMat[3]) * x + static_cast<double>(fMat[4]) * y + fMat[5];
  double W = static_cast<double>(fMat[6]) * x + static_cast<double>(fMat[7]) * y + fMat[8];
  if (W != 0)
    W = 1.0 / W;
  return {static_cast<SkScalar>(X * W), static_cast<SkScalar>(Y * W)};
}

void SkMatrix::mapPoints(SkPoint dst[], const SkPoint src[], int count) const {
  for (int i = 0; i < count; ++i)
    dst[i] = this->mapXY(src[i].fX, src[i].fY);
}

void SkMatrix::mapHomogeneousPoints(SkPoint3 dst[], const SkPoint3 src[], int count) const {
  for (int i = 0; i < count; ++i) {
    SkPoint3 s = src[i];
    dst[i] = {fMat[0] * s.fX + fMat[1] * s.fY + fMat[2] * s.fZ,
              fMat[3] * s.fX + fMat[4] * s.fY + fMat[5] * s.fZ,
              fMat[6] * s.fX + fMat[7] * s.fY + fMat[8] * s.fZ};
  }
}

void SkMatrix::mapVectors(SkVector dst[], const SkVector src[], int count) const {
  if (this->hasPerspective()) {
    SkPoint origin = this->mapXY(0, 0);
    for (int i = 0; i < count; ++i) {
      SkPoint p = this->mapXY(src[i].fX, src[i].fY);
      dst[i] = p - origin;
    }
    return;
  }
  for (int i = 0; i < count; ++i) {
    SkVector v = src[i];
    dst[i] = {fMat[kMScaleX] * v.fX + fMat[kMSkewX] * v.fY,
              fMat[kMSkewY] * v.fX + fMat[kMScaleY] * v.fY};
  }
}

void SkMatrix::mapRectScaleTranslate(SkRect* dst, const SkRect& src) const {
  SkScalar sx = fMat[kMScaleX], sy = fMat[kMScaleY], tx = fMat[kMTransX], ty = fMat[kMTransY];
  SkScalar l = src.fLeft * sx + tx, r = src.fRight * sx + tx;
  SkScalar t = src.fTop * sy + ty, b = src.fBottom * sy + ty;
  dst->setLTRB(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
}

bool SkMatrix::mapRect(SkRect* dst, const SkRect& src) const {
  if (this->isScaleTranslate()) {
    this->mapRectScaleTranslate(dst, src);
    return true;
  }
  if (!this->hasPerspective()) {
    SkPoint quad[4];
    this->mapRectToQuad(quad, src);
    dst->setBoundsNoCheck(quad, 4);
    return this->rectStaysRect();
  }
  // Clip the quad against w >= kW0PlaneDistance (Sutherland-Hodgman in
  // homogeneous space), then divide and bound what remains.
  struct H {
    double x, y, w;
  };
  SkPoint corners[4];
  src.toQuad(corners);
  std::vector<H> poly;
  for (const SkPoint& p : corners) {
    poly.push_back(
        {static_cast<double>(fMat[0]) * p.fX + static_cast<double>(fMat[1]) * p.fY + fMat[2],
         static_cast<double>(fMat[3]) * p.fX + static_cast<double>(fMat[4]) * p.fY + fMat[5],
         static_cast<double>(fMat[6]) * p.fX + static_cast<double>(fMat[7]) * p.fY + fMat[8]});
  }
  std::vector<H> clipped;
  for (size_t i = 0; i < poly.size(); ++i) {
    const H& a = poly[i];
    const H& b = poly[(i + 1) % poly.size()];
    bool aIn = a.w >= kW0PlaneDistance;
    bool bIn = b.w >= kW0PlaneDistance;
    if (aIn)
      clipped.push_back(a);
    if (aIn != bIn) {
      double t = (kW0PlaneDistance - a.w) / (b.w - a.w);
      clipped.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, kW0PlaneDistance});
    }
  }
  if (clipped.empty()) {
    dst->setEmpty();
    return false;
  }
  std::vector<SkPoint> pts;
  for (const H& h : clipped) {
    pts.push_back({static_cast<SkScalar>(h.x / h.w), static_cast<SkScalar>(h.y / h.w)});
  }
  dst->setBoundsNoCheck(pts.data(), static_cast<int>(pts.size()));
  return false;
}

SkScalar SkMatrix::mapRadius(SkScalar radius) const {
  SkVector vec[2] = {{radius, 0}, {0, radius}};
  this->mapVectors(vec, 2);
  SkScalar d0 = vec[0].length();
  SkScalar d1 = vec[1].length();
  return std::sqrt(d0 * d1);
}

bool SkMatrix::getMinMaxScales(SkScalar results[2]) const {
  if (this->hasPerspective())
    return false;
  // Singular values of the upper 2x2 block.
  double a = fMat[kMScaleX], b = fMat[kMSkewX], c = fMat[kMSkewY], d = fMat[kMScaleY];
  double s1 = a * a + b * b + c * c + d * d;
  double det = a * d - b * c;
  double disc = std::sqrt(std::max(0.0, s1 * s1 - 4 * det * det));
  double maxSq = (s1 + disc) / 2;
  double minSq = std::max(0.0, (s1 - disc) / 2);
  results[0] = static_cast<SkScalar>(std::sqrt(minSq));
  results[1] = static_cast<SkScalar>(std::sqrt(maxSq));
  return std::isfinite(results[0]) && std::isfinite(results[1]);
}

SkScalar SkMatrix::getMinScale() const {
  SkScalar r[2];
  return this->getMinMaxScales(r) ? r[0] : -1;
}

SkScalar SkMatrix::getMaxScale() const {
  SkScalar r[2];
  return this->getMinMaxScales(r) ? r[1] : -1;
}

bool SkMatrix::decomposeScale(SkSize* scale, SkMatrix* remaining) const {
  if (this->hasPerspective())
    return false;
  SkScalar sx = SkPoint::Length(fMat[kMScaleX], fMat[kMSkewY]);
  SkScalar sy = SkPoint::Length(fMat[kMSkewX], fMat[kMScaleY]);
  if (!SkScalarIsFinite(sx) || !SkScalarIsFinite(sy) || SkScalarNearlyZero(sx) ||
      SkScalarNearlyZero(sy)) {
    return false;
  }
  if (scale)
    scale->set(sx, sy);
  if (remaining) {
    *remaining = *this;
    remaining->preScale(1 / sx, 1 / sy);
  }
  return true;
}

void SkMatrix::dump() const {
  SkDebugf("[%8.4f %8.4f %8.4f][%8.4f %8.4f %8.4f][%8.4f %8.4f %8.4f]\n", fMat[0], fMat[1], fMat[2],
           fMat[3], fMat[4], fMat[5], fMat[6], fMat[7], fMat[8]);
}

bool operator==(const SkMatrix& a, const SkMatrix& b) {
  for (int i = 0; i < 9; ++i) {
    if (a.fMat[i] != b.fMat[i])
      return false;
  }
  return true;
}
