// Copyright Orvo Studio authors.
#ifndef SkM44_DEFINED
#define SkM44_DEFINED

// A 4x4 matrix stored column major (fMat[c * 4 + r]). Maps column vectors:
// v' = M v. Converts to and from SkMatrix by dropping or inserting the third
// row and column. Plain value.

#include <cstring>

#include "include/core/SkMatrix.h"
#include "include/core/SkRect.h"
#include "include/core/SkV2.h"
#include "include/core/SkV3.h"
#include "include/core/SkV4.h"

class SkM44 {
 public:
  enum Uninitialized_Constructor { kUninitialized_Constructor };
  enum NaN_Constructor { kNaN_Constructor };

  SkM44(const SkM44& src) = default;
  SkM44& operator=(const SkM44& src) = default;
  constexpr SkM44() : fMat{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
  SkM44(const SkM44& a, const SkM44& b) { this->setConcat(a, b); }
  explicit SkM44(Uninitialized_Constructor) {}
  explicit SkM44(NaN_Constructor);
  // Entries in row-major reading order.
  constexpr SkM44(float m0,
                  float m4,
                  float m8,
                  float m12,
                  float m1,
                  float m5,
                  float m9,
                  float m13,
                  float m2,
                  float m6,
                  float m10,
                  float m14,
                  float m3,
                  float m7,
                  float m11,
                  float m15)
      : fMat{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}
  // The 3x3 matrix embedded with z passed through.
  explicit SkM44(const SkMatrix& src)
      : SkM44(src[SkMatrix::kMScaleX],
              src[SkMatrix::kMSkewX],
              0,
              src[SkMatrix::kMTransX],
              src[SkMatrix::kMSkewY],
              src[SkMatrix::kMScaleY],
              0,
              src[SkMatrix::kMTransY],
              0,
              0,
              1,
              0,
              src[SkMatrix::kMPersp0],
              src[SkMatrix::kMPersp1],
              0,
              src[SkMatrix::kMPersp2]) {}

  static SkM44 Rows(const SkV4& r0, const SkV4& r1, const SkV4& r2, const SkV4& r3);
  static SkM44 Cols(const SkV4& c0, const SkV4& c1, const SkV4& c2, const SkV4& c3);
  static SkM44 RowMajor(const float r[16]);
  static SkM44 ColMajor(const float c[16]);
  static SkM44 Translate(float x, float y, float z = 0) {
    return SkM44(1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1);
  }
  static SkM44 Scale(float x, float y, float z = 1) {
    return SkM44(x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1);
  }
  static SkM44 Rotate(SkV3 axis, float radians);
  // Maps `src` onto `dst` exactly (x and y scale and translate); an empty
  // `src` gives the identity.
  static SkM44 RectToRect(const SkRect& src, const SkRect& dst);

  bool operator==(const SkM44& other) const;
  bool operator!=(const SkM44& other) const { return !(other == *this); }

  void getColMajor(float v[]) const { std::memcpy(v, fMat, sizeof(fMat)); }
  void getRowMajor(float v[]) const;
  float rc(int r, int c) const { return fMat[c * 4 + r]; }
  void setRC(int r, int c, float value) { fMat[c * 4 + r] = value; }
  SkV4 row(int i) const { return {fMat[i + 0], fMat[i + 4], fMat[i + 8], fMat[i + 12]}; }
  SkV4 col(int i) const {
    return {fMat[i * 4 + 0], fMat[i * 4 + 1], fMat[i * 4 + 2], fMat[i * 4 + 3]};
  }
  void setRow(int i, const SkV4& v) {
    fMat[i + 0] = v.x;
    fMat[i + 4] = v.y;
    fMat[i + 8] = v.z;
    fMat[i + 12] = v.w;
  }
  void setCol(int i, const SkV4& v) { std::memcpy(&fMat[i * 4], v.ptr(), sizeof(v)); }

  SkM44& setIdentity() { return *this = SkM44(); }
  SkM44& setTranslate(float x, float y, float z = 0) { return *this = Translate(x, y, z); }
  SkM44& setScale(float x, float y, float z = 1) { return *this = Scale(x, y, z); }
  SkM44& setConcat(const SkM44& a, const SkM44& b);
  friend SkM44 operator*(const SkM44& a, const SkM44& b) { return SkM44(a, b); }
  SkM44& preConcat(const SkM44& m) { return this->setConcat(*this, m); }
  SkM44& postConcat(const SkM44& m) { return this->setConcat(m, *this); }
  SkM44& preConcat(const SkMatrix& m) { return this->preConcat(SkM44(m)); }
  SkM44& preTranslate(float x, float y, float z = 0);
  SkM44& postTranslate(float x, float y, float z = 0);
  SkM44& preScale(float x, float y);
  SkM44& preScale(float x, float y, float z);
  // Divides by the bottom-right entry when it is not 0 or 1.
  void normalizePerspective();
  bool isFinite() const;
  // False (and unchanged) when the matrix is singular.
  [[nodiscard]] bool invert(SkM44* inverse) const;
  [[nodiscard]] SkM44 transpose() const;
  void dump() const;

  SkV4 map(float x, float y, float z, float w) const;
  SkV4 operator*(const SkV4& v) const { return this->map(v.x, v.y, v.z, v.w); }
  SkV3 operator*(SkV3 v) const {
    auto v4 = this->map(v.x, v.y, v.z, 0);
    return {v4.x, v4.y, v4.z};
  }
  // Drops the third row and column.
  SkMatrix asM33() const {
    return SkMatrix::MakeAll(fMat[0], fMat[4], fMat[12], fMat[1], fMat[5], fMat[13], fMat[3],
                             fMat[7], fMat[15]);
  }

 private:
  float fMat[16];
};

#endif  // SkM44_DEFINED
