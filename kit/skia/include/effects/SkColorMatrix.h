// Copyright Orvo Studio authors.
#ifndef SkColorMatrix_DEFINED
#define SkColorMatrix_DEFINED

// A 4x5 colour matrix, row major: rows R, G, B, A; columns r, g, b, a and a
// constant term in [0, 1] units. Value type.

#include <array>
#include <cstddef>

#include "include/core/SkYUVColorSpace.h"

class SkColorMatrix {
 public:
  constexpr SkColorMatrix() : fMat{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0} {}
  constexpr SkColorMatrix(float m00,
                          float m01,
                          float m02,
                          float m03,
                          float m04,
                          float m10,
                          float m11,
                          float m12,
                          float m13,
                          float m14,
                          float m20,
                          float m21,
                          float m22,
                          float m23,
                          float m24,
                          float m30,
                          float m31,
                          float m32,
                          float m33,
                          float m34)
      : fMat{m00, m01, m02, m03, m04, m10, m11, m12, m13, m14,
             m20, m21, m22, m23, m24, m30, m31, m32, m33, m34} {}

  static SkColorMatrix RGBtoYUV(SkYUVColorSpace cs);
  static SkColorMatrix YUVtoRGB(SkYUVColorSpace cs);

  void setIdentity() { *this = SkColorMatrix(); }
  void setScale(float rScale, float gScale, float bScale, float aScale = 1.0f);
  void postTranslate(float dr, float dg, float db, float da);
  // this = a x b: b is applied first.
  void setConcat(const SkColorMatrix& a, const SkColorMatrix& b);
  void preConcat(const SkColorMatrix& mat) { this->setConcat(*this, mat); }
  void postConcat(const SkColorMatrix& mat) { this->setConcat(mat, *this); }
  // Mixes towards the Rec. 601 luminance: 0 is grey, 1 the identity.
  void setSaturation(float sat);

  void setRowMajor(const float src[20]);
  void getRowMajor(float dst[20]) const;
  const float* data() const { return fMat.data(); }
  float operator[](int i) const { return fMat[static_cast<size_t>(i)]; }
  float& operator[](int i) { return fMat[static_cast<size_t>(i)]; }
  bool operator==(const SkColorMatrix& other) const { return fMat == other.fMat; }

 private:
  std::array<float, 20> fMat;
};

#endif  // SkColorMatrix_DEFINED
