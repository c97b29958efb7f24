// Copyright Orvo Studio authors.
#ifndef SkRRect_DEFINED
#define SkRRect_DEFINED

// A rounded rectangle: a sorted rectangle plus an elliptical radius pair per
// corner. Guarantees: radii are never negative, a corner with a zero x or y
// radius is square (both zero), and the radii of each side never sum to more
// than the side (they are scaled down together when they would). The type is
// kept consistent with the geometry.

#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"

class SkMatrix;

class SkRRect {
 public:
  enum Type {
    kEmpty_Type,
    kRect_Type,
    kOval_Type,
    kSimple_Type,
    kNinePatch_Type,
    kComplex_Type,
    kLastType = kComplex_Type,
  };
  enum Corner {
    kUpperLeft_Corner,
    kUpperRight_Corner,
    kLowerRight_Corner,
    kLowerLeft_Corner,
  };

  SkRRect() = default;

  Type getType() const { return static_cast<Type>(fType); }
  Type type() const { return this->getType(); }
  bool isEmpty() const { return kEmpty_Type == this->getType(); }
  bool isRect() const { return kRect_Type == this->getType(); }
  bool isOval() const { return kOval_Type == this->getType(); }
  bool isSimple() const { return kSimple_Type == this->getType(); }
  bool isNinePatch() const { return kNinePatch_Type == this->getType(); }
  bool isComplex() const { return kComplex_Type == this->getType(); }

  SkScalar width() const { return fRect.width(); }
  SkScalar height() const { return fRect.height(); }
  SkVector getSimpleRadii() const { return fRadii[0]; }

  void setEmpty() { *this = SkRRect(); }
  void setRect(const SkRect& rect);
  void setOval(const SkRect& oval);
  void setRectXY(const SkRect& rect, SkScalar xRad, SkScalar yRad);
  void setNinePatch(const SkRect& rect,
                    SkScalar leftRad,
                    SkScalar topRad,
                    SkScalar rightRad,
                    SkScalar bottomRad);
  // Radii in corner order upper-left, upper-right, lower-right, lower-left.
  void setRectRadii(const SkRect& rect, const SkVector radii[4]);

  static SkRRect MakeEmpty() { return SkRRect(); }
  static SkRRect MakeRect(const SkRect& r) {
    SkRRect rr;
    rr.setRect(r);
    return rr;
  }
  static SkRRect MakeOval(const SkRect& oval) {
    SkRRect rr;
    rr.setOval(oval);
    return rr;
  }
  static SkRRect MakeRectXY(const SkRect& rect, SkScalar xRad, SkScalar yRad) {
    SkRRect rr;
    rr.setRectXY(rect, xRad, yRad);
    return rr;
  }

  const SkRect& rect() const { return fRect; }
  SkVector radii(Corner corner) const { return fRadii[corner]; }
  const SkVector* radii() const { return fRadii; }
  const SkRect& getBounds() const { return fRect; }

  friend bool operator==(const SkRRect& a, const SkRRect& b);
  friend bool operator!=(const SkRRect& a, const SkRRect& b) { return !(a == b); }

  // Moves every side inward by (dx, dy) and shrinks the non-zero radii by the
  // same amounts; a rectangle that collapses gives an empty result.
  void inset(SkScalar dx, SkScalar dy, SkRRect* dst) const;
  void inset(SkScalar dx, SkScalar dy) { this->inset(dx, dy, this); }
  void outset(SkScalar dx, SkScalar dy, SkRRect* dst) const { this->inset(-dx, -dy, dst); }
  void outset(SkScalar dx, SkScalar dy) { this->inset(-dx, -dy, this); }
  void offset(SkScalar dx, SkScalar dy) { fRect.offset(dx, dy); }
  SkRRect makeOffset(SkScalar dx, SkScalar dy) const {
    SkRRect rr = *this;
    rr.offset(dx, dy);
    return rr;
  }

  // True when `rect` lies inside the rounded shape.
  bool contains(const SkRect& rect) const;
  // True when (x, y) lies inside the rounded shape (edges included).
  bool containsPoint(SkScalar x, SkScalar y) const;
  bool isValid() const;

  // Maps the shape by a matrix that only scales, translates or rotates by
  // multiples of 90 degrees; false for any other matrix.
  bool transform(const SkMatrix& matrix, SkRRect* dst) const;

 private:
  bool initializeRect(const SkRect& rect);
  void computeType();
  bool scaleRadii();

  SkRect fRect = SkRect::MakeEmpty();
  SkVector fRadii[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  int32_t fType = kEmpty_Type;
};

#endif  // SkRRect_DEFINED
