// Copyright Orvo Studio authors.
#ifndef SkMatrix_DEFINED
#define SkMatrix_DEFINED

// A 3x3 matrix mapping 2D points, with perspective: (x, y) maps to
// ((m0 x + m1 y + m2) / w, (m3 x + m4 y + m5) / w), w = m6 x + m7 y + m8.
// Plain value; the type is computed from the entries whenever it is asked.

#include <cstring>

#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"
#include "include/core/SkTypes.h"

struct SkPoint3;

class SkMatrix {
 public:
  static constexpr int kMScaleX = 0;
  static constexpr int kMSkewX = 1;
  static constexpr int kMTransX = 2;
  static constexpr int kMSkewY = 3;
  static constexpr int kMScaleY = 4;
  static constexpr int kMTransY = 5;
  static constexpr int kMPersp0 = 6;
  static constexpr int kMPersp1 = 7;
  static constexpr int kMPersp2 = 8;

  static constexpr int kAScaleX = 0;
  static constexpr int kASkewY = 1;
  static constexpr int kASkewX = 2;
  static constexpr int kAScaleY = 3;
  static constexpr int kATransX = 4;
  static constexpr int kATransY = 5;

  enum TypeMask {
    kIdentity_Mask = 0,
    kTranslate_Mask = 0x01,
    kScale_Mask = 0x02,
    kAffine_Mask = 0x04,
    kPerspective_Mask = 0x08,
  };

  enum ScaleToFit {
    kFill_ScaleToFit,
    kStart_ScaleToFit,
    kCenter_ScaleToFit,
    kEnd_ScaleToFit,
  };

  constexpr SkMatrix() : fMat{1, 0, 0, 0, 1, 0, 0, 0, 1} {}

  [[nodiscard]] static SkMatrix Scale(SkScalar sx, SkScalar sy) {
    SkMatrix m;
    m.setScale(sx, sy);
    return m;
  }
  [[nodiscard]] static SkMatrix Translate(SkScalar dx, SkScalar dy) {
    SkMatrix m;
    m.setTranslate(dx, dy);
    return m;
  }
  [[nodiscard]] static SkMatrix Translate(SkVector t) { return Translate(t.x(), t.y()); }
  [[nodiscard]] static SkMatrix Translate(SkIVector t) {
    return Translate(static_cast<SkScalar>(t.x()), static_cast<SkScalar>(t.y()));
  }
  [[nodiscard]] static SkMatrix RotateDeg(SkScalar deg) {
    SkMatrix m;
    m.setRotate(deg);
    return m;
  }
  [[nodiscard]] static SkMatrix RotateDeg(SkScalar deg, SkPoint pt) {
    SkMatrix m;
    m.setRotate(deg, pt.x(), pt.y());
    return m;
  }
  [[nodiscard]] static SkMatrix RotateRad(SkScalar rad) {
    return RotateDeg(SkRadiansToDegrees(rad));
  }
  [[nodiscard]] static SkMatrix Skew(SkScalar kx, SkScalar ky) {
    SkMatrix m;
    m.setSkew(kx, ky);
    return m;
  }
  [[nodiscard]] static SkMatrix MakeAll(SkScalar scaleX,
                                        SkScalar skewX,
                                        SkScalar transX,
                                        SkScalar skewY,
                                        SkScalar scaleY,
                                        SkScalar transY,
                                        SkScalar pers0,
                                        SkScalar pers1,
                                        SkScalar pers2) {
    SkMatrix m;
    m.setAll(scaleX, skewX, transX, skewY, scaleY, transY, pers0, pers1, pers2);
    return m;
  }
  // Maps `src` onto `dst`; identity when `src` is empty.
  [[nodiscard]] static SkMatrix RectToRect(const SkRect& src,
                                           const SkRect& dst,
                                           ScaleToFit mode = kFill_ScaleToFit) {
    SkMatrix m;
    m.setRectToRect(src, dst, mode);
    return m;
  }
  [[nodiscard]] static SkMatrix MakeRectToRect(const SkRect& src,
                                               const SkRect& dst,
                                               ScaleToFit stf) {
    return RectToRect(src, dst, stf);
  }
  [[nodiscard]] static SkMatrix Concat(const SkMatrix& a, const SkMatrix& b) {
    SkMatrix m;
    m.setConcat(a, b);
    return m;
  }
  static const SkMatrix& I();
  static const SkMatrix& InvalidMatrix();

  TypeMask getType() const;
  bool isIdentity() const { return this->getType() == kIdentity_Mask; }
  bool isScaleTranslate() const { return !(this->getType() & ~(kScale_Mask | kTranslate_Mask)); }
  bool isTranslate() const { return !(this->getType() & ~(kTranslate_Mask)); }
  // True when rectangles map to rectangles (axis aligned, non-degenerate).
  bool rectStaysRect() const;
  bool preservesAxisAlignment() const { return this->rectStaysRect(); }
  bool hasPerspective() const { return (this->getType() & kPerspective_Mask) != 0; }
  bool isSimilarity(SkScalar tol = SK_ScalarNearlyZero) const;
  bool preservesRightAngles(SkScalar tol = SK_ScalarNearlyZero) const;
  bool isFinite() const { return SkScalarsAreFinite(fMat, 9); }

  SkScalar operator[](int index) const { return fMat[index]; }
  SkScalar get(int index) const { return fMat[index]; }
  SkScalar rc(int r, int c) const { return fMat[r * 3 + c]; }
  SkScalar getScaleX() const { return fMat[kMScaleX]; }
  SkScalar getScaleY() const { return fMat[kMScaleY]; }
  SkScalar getSkewY() const { return fMat[kMSkewY]; }
  SkScalar getSkewX() const { return fMat[kMSkewX]; }
  SkScalar getTranslateX() const { return fMat[kMTransX]; }
  SkScalar getTranslateY() const { return fMat[kMTransY]; }
  SkScalar getPerspX() const { return fMat[kMPersp0]; }
  SkScalar getPerspY() const { return fMat[kMPersp1]; }
  SkScalar& operator[](int index) { return fMat[index]; }
  SkMatrix& set(int index, SkScalar value) {
    fMat[index] = value;
    return *this;
  }
  SkMatrix& setScaleX(SkScalar v) { return this->set(kMScaleX, v); }
  SkMatrix& setScaleY(SkScalar v) { return this->set(kMScaleY, v); }
  SkMatrix& setSkewY(SkScalar v) { return this->set(kMSkewY, v); }
  SkMatrix& setSkewX(SkScalar v) { return this->set(kMSkewX, v); }
  SkMatrix& setTranslateX(SkScalar v) { return this->set(kMTransX, v); }
  SkMatrix& setTranslateY(SkScalar v) { return this->set(kMTransY, v); }
  SkMatrix& setPerspX(SkScalar v) { return this->set(kMPersp0, v); }
  SkMatrix& setPerspY(SkScalar v) { return this->set(kMPersp1, v); }
  SkMatrix& setAll(SkScalar scaleX,
                   SkScalar skewX,
                   SkScalar transX,
                   SkScalar skewY,
                   SkScalar scaleY,
                   SkScalar transY,
                   SkScalar persp0,
                   SkScalar persp1,
                   SkScalar persp2) {
    fMat[0] = scaleX;
    fMat[1] = skewX;
    fMat[2] = transX;
    fMat[3] = skewY;
    fMat[4] = scaleY;
    fMat[5] = transY;
    fMat[6] = persp0;
    fMat[7] = persp1;
    fMat[8] = persp2;
    return *this;
  }
  void get9(SkScalar buffer[9]) const { std::memcpy(buffer, fMat, sizeof(fMat)); }
  SkMatrix& set9(const SkScalar buffer[9]) {
    std::memcpy(fMat, buffer, sizeof(fMat));
    return *this;
  }
  SkMatrix& reset() { return *this = SkMatrix(); }
  SkMatrix& setIdentity() { return this->reset(); }
  SkMatrix& setTranslate(SkScalar dx, SkScalar dy) {
    return this->setAll(1, 0, dx, 0, 1, dy, 0, 0, 1);
  }
  SkMatrix& setTranslate(const SkVector& v) { return this->setTranslate(v.fX, v.fY); }
  SkMatrix& setScale(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py);
  SkMatrix& setScale(SkScalar sx, SkScalar sy) { return this->setAll(sx, 0, 0, 0, sy, 0, 0, 0, 1); }
  SkMatrix& setRotate(SkScalar degrees, SkScalar px, SkScalar py);
  SkMatrix& setRotate(SkScalar degrees);
  SkMatrix& setSinCos(SkScalar sinValue, SkScalar cosValue, SkScalar px, SkScalar py);
  SkMatrix& setSinCos(SkScalar sinValue, SkScalar cosValue);
  SkMatrix& setSkew(SkScalar kx, SkScalar ky, SkScalar px, SkScalar py);
  SkMatrix& setSkew(SkScalar kx, SkScalar ky);
  // this = a * b (b applied first).
  SkMatrix& setConcat(const SkMatrix& a, const SkMatrix& b);
  SkMatrix& preTranslate(SkScalar dx, SkScalar dy);
  SkMatrix& preScale(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py);
  SkMatrix& preScale(SkScalar sx, SkScalar sy);
  SkMatrix& preRotate(SkScalar degrees, SkScalar px, SkScalar py);
  SkMatrix& preRotate(SkScalar degrees);
  SkMatrix& preSkew(SkScalar kx, SkScalar ky);
  SkMatrix& preConcat(const SkMatrix& other);
  SkMatrix& postTranslate(SkScalar dx, SkScalar dy);
  SkMatrix& postScale(SkScalar sx, SkScalar sy, SkScalar px, SkScalar py);
  SkMatrix& postScale(SkScalar sx, SkScalar sy);
  SkMatrix& postRotate(SkScalar degrees, SkScalar px, SkScalar py);
  SkMatrix& postRotate(SkScalar degrees);
  SkMatrix& postSkew(SkScalar kx, SkScalar ky);
  SkMatrix& postConcat(const SkMatrix& other);

  // Maps `src` onto `dst`; false (and identity) when `src` is empty.
  bool setRectToRect(const SkRect& src, const SkRect& dst, ScaleToFit stf);
  // Maps the first `count` (0 to 4) points of `src` onto `dst`: translation,
  // similarity, affine or perspective. False when the points are degenerate.
  bool setPolyToPoly(const SkPoint src[], const SkPoint dst[], int count);

  // Writes the inverse to `inverse` (when given); false when singular.
  [[nodiscard]] bool invert(SkMatrix* inverse) const;

  static void SetAffineIdentity(SkScalar affine[6]);
  [[nodiscard]] bool asAffine(SkScalar affine[6]) const;
  SkMatrix& setAffine(const SkScalar affine[6]);

  void mapPoints(SkPoint dst[], const SkPoint src[], int count) const;
  void mapPoints(SkPoint pts[], int count) const { this->mapPoints(pts, pts, count); }
  void mapHomogeneousPoints(SkPoint3 dst[], const SkPoint3 src[], int count) const;
  void mapXY(SkScalar x, SkScalar y, SkPoint* result) const { *result = this->mapXY(x, y); }
  SkPoint mapXY(SkScalar x, SkScalar y) const;
  SkPoint mapPoint(SkPoint pt) const { return this->mapXY(pt.x(), pt.y()); }
  SkPoint mapOrigin() const { return this->mapXY(0, 0); }
  void mapVectors(SkVector dst[], const SkVector src[], int count) const;
  void mapVectors(SkVector vecs[], int count) const { this->mapVectors(vecs, vecs, count); }
  void mapVector(SkScalar dx, SkScalar dy, SkVector* result) const {
    SkVector vec = {dx, dy};
    this->mapVectors(result, &vec, 1);
  }
  SkVector mapVector(SkScalar dx, SkScalar dy) const {
    SkVector vec = {dx, dy};
    this->mapVectors(&vec, &vec, 1);
    return vec;
  }
  // Bounds of the mapped rectangle. Under perspective the quad is first
  // clipped to the half-space in front of the viewer (w > 0). Returns
  // whether the result is exactly the mapped rectangle (rectStaysRect).
  bool mapRect(SkRect* dst, const SkRect& src) const;
  bool mapRect(SkRect* rect) const { return this->mapRect(rect, *rect); }
  [[nodiscard]] SkRect mapRect(const SkRect& src) const {
    SkRect dst;
    (void)this->mapRect(&dst, src);
    return dst;
  }
  void mapRectToQuad(SkPoint dst[4], const SkRect& rect) const {
    rect.toQuad(dst);
    this->mapPoints(dst, 4);
  }
  void mapRectScaleTranslate(SkRect* dst, const SkRect& src) const;
  SkScalar mapRadius(SkScalar radius) const;

  // Smallest and largest scale factors of the upper 2x2 (-1 with perspective).
  SkScalar getMinScale() const;
  SkScalar getMaxScale() const;
  bool getMinMaxScales(SkScalar scaleFactors[2]) const;
  bool decomposeScale(SkSize* scale, SkMatrix* remaining = nullptr) const;

  void dump() const;

  friend bool operator==(const SkMatrix& a, const SkMatrix& b);
  friend bool operator!=(const SkMatrix& a, const SkMatrix& b) { return !(a == b); }
  friend SkMatrix operator*(const SkMatrix& a, const SkMatrix& b) { return Concat(a, b); }

 private:
  SkScalar fMat[9];
};

#endif  // SkMatrix_DEFINED
