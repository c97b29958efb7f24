// Copyright Orvo Studio authors.
#include "include/core/SkM44.h"

#include <cmath>
#include <limits>

SkM44::SkM44(NaN_Constructor) {
  for (float& v : fMat)
    v = std::numeric_limits<float>::quiet_NaN();
}

SkM44 SkM44::Rows(const SkV4& r0, const SkV4& r1, const SkV4& r2, const SkV4& r3) {
  SkM44 m(kUninitialized_Constructor);
  m.setRow(0, r0);
  m.setRow(1, r1);
  m.setRow(2, r2);
  m.setRow(3, r3);
  return m;
}

SkM44 SkM44::Cols(const SkV4& c0, const SkV4& c1, const SkV4& c2, const SkV4& c3) {
  SkM44 m(kUninitialized_Constructor);
  m.setCol(0, c0);
  m.setCol(1, c1);
  m.setCol(2, c2);
  m.setCol(3, c3);
  return m;
}

SkM44 SkM44::RowMajor(const float r[16]) {
  return SkM44(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12],
               r[13], r[14], r[15]);
}

SkM44 SkM44::ColMajor(const float c[16]) {
  SkM44 m(kUninitialized_Constructor);
  std::memcpy(m.fMat, c, sizeof(m.fMat));
  return m;
}

SkM44 SkM44::Rotate(SkV3 axis, float radians) {
  float len = axis.length();
  if (!(len > 0) || !std::isfinite(len))
    return SkM44();
  SkV3 a = axis * (1.0f / len);
  float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
  float x = a.x, y = a.y, z = a.z;
  return SkM44(t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0, t * x * y + s * z,
               t * y * y + c, t * y * z - s * x, 0, t * x * z - s * y, t * y * z + s * x,
               t * z * z + c, 0, 0, 0, 0, 1);
}

SkM44 SkM44::RectToRect(const SkRect& src, const SkRect& dst) {
  if (src.isEmpty())
    return SkM44();
  if (dst.isEmpty())
    return SkM44::Scale(0, 0, 0);
  float sx = dst.width() / src.width();
  float sy = dst.height() / src.height();
  float tx = dst.fLeft - sx * src.fLeft;
  float ty = dst.fTop - sy * src.fTop;
  return SkM44(sx, 0, 0, tx, 0, sy, 0, ty, 0, 0, 1, 0, 0, 0, 0, 1);
}

bool SkM44::operator==(const SkM44& other) const {
  for (int i = 0; i < 16; ++i) {
    if (fMat[i] != other.fMat[i])
      return false;
  }
  return true;
}

void SkM44::getRowMajor(float v[]) const {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c)
      v[r * 4 + c] = this->rc(r, c);
  }
}

SkM44& SkM44::setConcat(const SkM44& a, const SkM44& b) {
  float result[16];
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      double v = 0;
      for (int k = 0; k < 4; ++k)
        v += static_cast<double>(a.fMat[k * 4 + r]) * b.fMat[c * 4 + k];
      result[c * 4 + r] = static_cast<float>(v);
    }
  }
  std::memcpy(fMat, result, sizeof(result));
  return *this;
}

SkM44& SkM44::preTranslate(float x, float y, float z) {
  return this->preConcat(Translate(x, y, z));
}
SkM44& SkM44::postTranslate(float x, float y, float z) {
  return this->postConcat(Translate(x, y, z));
}
SkM44& SkM44::preScale(float x, float y) {
  return this->preConcat(Scale(x, y, 1));
}
SkM44& SkM44::preScale(float x, float y, float z) {
  return this->preConcat(Scale(x, y, z));
}

void SkM44::normalizePerspective() {
  float w = fMat[15];
  if (w != 0 && w != 1) {
    float inv = 1.0f / w;
    for (float& v : fMat)
      v *= inv;
    fMat[15] = 1;
  }
}

bool SkM44::isFinite() const {
  for (float v : fMat) {
    if (!std::isfinite(v))
      return false;
  }
  return true;
}

bool SkM44::invert(SkM44* inverse) const {
  // Cofactor expansion in double precision.
  double m[16];
  for (int i = 0; i < 16; ++i)
    m[i] = fMat[i];
  double inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (det == 0 || !std::isfinite(det))
    return false;
  double invDet = 1.0 / det;
  SkM44 result(kUninitialized_Constructor);
  for (int i = 0; i < 16; ++i)
    result.fMat[i] = static_cast<float>(inv[i] * invDet);
  if (!result.isFinite())
    return false;
  if (inverse)
    *inverse = result;
  return true;
}

SkM44 SkM44::transpose() const {
  SkM44 t(kUninitialized_Constructor);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c)
      t.setRC(r, c, this->rc(c, r));
  }
  return t;
}

SkV4 SkM44::map(float x, float y, float z, float w) const {
  SkV4 r;
  for (int i = 0; i < 4; ++i) {
    r[i] = fMat[0 * 4 + i] * x + fMat[1 * 4 + i] * y + fMat[2 * 4 + i] * z + fMat[3 * 4 + i] * w;
  }
  return r;
}

void SkM44::dump() const {
  for (int r = 0; r < 4; ++r) {
    SkDebugf("[%g %g %g %g]\n", rc(r, 0), rc(r, 1), rc(r, 2), rc(r, 3));
  }
}
