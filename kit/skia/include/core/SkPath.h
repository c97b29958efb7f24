// Copyright Orvo Studio authors.
#ifndef SkPath_DEFINED
#define SkPath_DEFINED

// A geometric path: contours of lines, quadratic, conic and cubic Bezier
// segments, plus a fill type. Value type (copies are independent). Bounds
// (getBounds) cover every point, control points included.
// Equality compares fill type, verbs, points and conic weights exactly.

#include <vector>

#include "include/core/SkMatrix.h"
#include "include/core/SkPathTypes.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRRect.h"
#include "include/core/SkRect.h"

class SK_API SkPath {
 public:
  enum Verb {
    kMove_Verb = static_cast<int>(SkPathVerb::kMove),
    kLine_Verb = static_cast<int>(SkPathVerb::kLine),
    kQuad_Verb = static_cast<int>(SkPathVerb::kQuad),
    kConic_Verb = static_cast<int>(SkPathVerb::kConic),
    kCubic_Verb = static_cast<int>(SkPathVerb::kCubic),
    kClose_Verb = static_cast<int>(SkPathVerb::kClose),
    kDone_Verb = kClose_Verb + 1,
  };
  enum AddPathMode {
    kAppend_AddPathMode,  // the added contours start with their own moveTo
    kExtend_AddPathMode,  // the first added contour continues the last one
  };

  SkPath() = default;
  explicit SkPath(SkPathFillType fillType) : fFillType(fillType) {}
  SkPath(const SkPath&) = default;
  SkPath(SkPath&&) = default;
  SkPath& operator=(const SkPath&) = default;
  SkPath& operator=(SkPath&&) = default;

  static SkPath Rect(const SkRect& rect,
                     SkPathDirection dir = SkPathDirection::kCW,
                     unsigned startIndex = 0);
  static SkPath Oval(const SkRect& oval, SkPathDirection dir = SkPathDirection::kCW);
  static SkPath Oval(const SkRect& oval, SkPathDirection dir, unsigned startIndex);
  static SkPath Circle(SkScalar centerX,
                       SkScalar centerY,
                       SkScalar radius,
                       SkPathDirection dir = SkPathDirection::kCW);
  static SkPath RRect(const SkRRect& rrect, SkPathDirection dir = SkPathDirection::kCW);
  static SkPath RRect(const SkRRect& rrect, SkPathDirection dir, unsigned startIndex);
  static SkPath RRect(const SkRect& bounds,
                      SkScalar rx,
                      SkScalar ry,
                      SkPathDirection dir = SkPathDirection::kCW);
  static SkPath Polygon(const SkPoint pts[],
                        int count,
                        bool isClosed,
                        SkPathFillType fillType = SkPathFillType::kWinding,
                        bool isVolatile = false);
  static SkPath Line(const SkPoint a, const SkPoint b);

  friend bool operator==(const SkPath& a, const SkPath& b);
  friend bool operator!=(const SkPath& a, const SkPath& b) { return !(a == b); }

  SkPathFillType getFillType() const { return fFillType; }
  void setFillType(SkPathFillType ft) { fFillType = ft; }
  bool isInverseFillType() const { return SkPathFillType_IsInverse(fFillType); }
  void toggleInverseFillType() {
    fFillType = static_cast<SkPathFillType>(static_cast<int>(fFillType) ^ 2);
  }
  SkPath makeFillType(SkPathFillType ft) const {
    SkPath p = *this;
    p.setFillType(ft);
    return p;
  }
  bool isVolatile() const { return fIsVolatile; }
  SkPath& setIsVolatile(bool isVolatile) {
    fIsVolatile = isVolatile;
    return *this;
  }

  // Convexity: true when every contour turns one way and the path has one
  // contour (or none).
  bool isConvex() const;
  // True for a single closed contour that is an axis-aligned rectangle
  // (four or five points, optionally closed by the last point).
  bool isRect(SkRect* rect, bool* isClosed = nullptr, SkPathDirection* direction = nullptr) const;
  bool isOval(SkRect* bounds) const;
  bool isRRect(SkRRect* rrect) const;
  bool isLine(SkPoint line[2]) const;

  SkPath& reset();
  SkPath& rewind() { return this->reset(); }
  bool isEmpty() const { return fVerbs.empty(); }
  bool isLastContourClosed() const {
    return !fVerbs.empty() && fVerbs.back() == SkPathVerb::kClose;
  }
  bool isFinite() const;
  int countPoints() const { return static_cast<int>(fPoints.size()); }
  SkPoint getPoint(int index) const;
  int getPoints(SkPoint points[], int max) const;
  int countVerbs() const { return static_cast<int>(fVerbs.size()); }
  int getVerbs(uint8_t verbs[], int max) const;
  const std::vector<SkPoint>& points() const { return fPoints; }
  const std::vector<SkPathVerb>& verbs() const { return fVerbs; }
  const std::vector<float>& conicWeights() const { return fConicWeights; }
  size_t approximateBytesUsed() const;
  uint32_t getSegmentMasks() const;

  // Bounds of all points (control points included); empty for no points.
  const SkRect& getBounds() const;
  // Bounds of the curves themselves (extrema of every segment).
  SkRect computeTightBounds() const;
  bool conservativelyContainsRect(const SkRect& rect) const;

  SkPath& moveTo(SkScalar x, SkScalar y);
  SkPath& moveTo(const SkPoint& p) { return this->moveTo(p.fX, p.fY); }
  SkPath& rMoveTo(SkScalar dx, SkScalar dy);
  SkPath& lineTo(SkScalar x, SkScalar y);
  SkPath& lineTo(const SkPoint& p) { return this->lineTo(p.fX, p.fY); }
  SkPath& rLineTo(SkScalar dx, SkScalar dy);
  SkPath& quadTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2);
  SkPath& quadTo(const SkPoint& p1, const SkPoint& p2) {
    return this->quadTo(p1.fX, p1.fY, p2.fX, p2.fY);
  }
  SkPath& rQuadTo(SkScalar dx1, SkScalar dy1, SkScalar dx2, SkScalar dy2);
  SkPath& conicTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar w);
  SkPath& conicTo(const SkPoint& p1, const SkPoint& p2, SkScalar w) {
    return this->conicTo(p1.fX, p1.fY, p2.fX, p2.fY, w);
  }
  SkPath& rConicTo(SkScalar dx1, SkScalar dy1, SkScalar dx2, SkScalar dy2, SkScalar w);
  SkPath& cubicTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar x3, SkScalar y3);
  SkPath& cubicTo(const SkPoint& p1, const SkPoint& p2, const SkPoint& p3) {
    return this->cubicTo(p1.fX, p1.fY, p2.fX, p2.fY, p3.fX, p3.fY);
  }
  SkPath& rCubicTo(SkScalar dx1,
                   SkScalar dy1,
                   SkScalar dx2,
                   SkScalar dy2,
                   SkScalar dx3,
                   SkScalar dy3);
  // Appends the arc of `oval` from startAngle sweeping sweepAngle (degrees,
  // clockwise); starts a new contour when forceMoveTo or the path is empty.
  SkPath& arcTo(const SkRect& oval, SkScalar startAngle, SkScalar sweepAngle, bool forceMoveTo);
  // The tangent arc of radius between the lines (last, p1) and (p1, p2).
  SkPath& arcTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar radius);
  SkPath& close();

  SkPath& addRect(const SkRect& rect, SkPathDirection dir, unsigned start);
  SkPath& addRect(const SkRect& rect, SkPathDirection dir = SkPathDirection::kCW) {
    return this->addRect(rect, dir, 0);
  }
  SkPath& addRect(SkScalar left,
                  SkScalar top,
                  SkScalar right,
                  SkScalar bottom,
                  SkPathDirection dir = SkPathDirection::kCW) {
    return this->addRect(SkRect::MakeLTRB(left, top, right, bottom), dir, 0);
  }
  SkPath& addOval(const SkRect& oval, SkPathDirection dir = SkPathDirection::kCW) {
    return this->addOval(oval, dir, 1);
  }
  SkPath& addOval(const SkRect& oval, SkPathDirection dir, unsigned start);
  SkPath& addCircle(SkScalar x,
                    SkScalar y,
                    SkScalar radius,
                    SkPathDirection dir = SkPathDirection::kCW);
  SkPath& addArc(const SkRect& oval, SkScalar startAngle, SkScalar sweepAngle);
  SkPath& addRoundRect(const SkRect& rect,
                       SkScalar rx,
                       SkScalar ry,
                       SkPathDirection dir = SkPathDirection::kCW);
  SkPath& addRoundRect(const SkRect& rect,
                       const SkScalar radii[8],
                       SkPathDirection dir = SkPathDirection::kCW);
  SkPath& addRRect(const SkRRect& rrect, SkPathDirection dir = SkPathDirection::kCW);
  SkPath& addRRect(const SkRRect& rrect, SkPathDirection dir, unsigned start);
  SkPath& addPoly(const SkPoint pts[], int count, bool close);
  SkPath& addPath(const SkPath& src,
                  SkScalar dx,
                  SkScalar dy,
                  AddPathMode mode = kAppend_AddPathMode);
  SkPath& addPath(const SkPath& src, AddPathMode mode = kAppend_AddPathMode) {
    return this->addPath(src, SkMatrix::I(), mode);
  }
  SkPath& addPath(const SkPath& src,
                  const SkMatrix& matrix,
                  AddPathMode mode = kAppend_AddPathMode);
  SkPath& reverseAddPath(const SkPath& src);

  void offset(SkScalar dx, SkScalar dy, SkPath* dst) const;
  SkPath& offset(SkScalar dx, SkScalar dy) {
    this->offset(dx, dy, this);
    return *this;
  }
  // Maps every point; conics under perspective become quads of the mapped
  // curve approximations.
  void transform(const SkMatrix& matrix, SkPath* dst) const;
  SkPath& transform(const SkMatrix& matrix) {
    this->transform(matrix, this);
    return *this;
  }
  [[nodiscard]] SkPath makeTransform(const SkMatrix& m) const {
    SkPath dst;
    this->transform(m, &dst);
    return dst;
  }
  [[nodiscard]] SkPath makeOffset(SkScalar dx, SkScalar dy) const {
    SkPath dst;
    this->offset(dx, dy, &dst);
    return dst;
  }
  [[nodiscard]] SkPath makeScale(SkScalar sx, SkScalar sy) const {
    return this->makeTransform(SkMatrix::Scale(sx, sy));
  }

  bool getLastPt(SkPoint* lastPt) const;
  void setLastPt(SkScalar x, SkScalar y);
  void setLastPt(const SkPoint& p) { this->setLastPt(p.fX, p.fY); }

  // True when (x, y) is inside under the fill type (curves flattened).
  bool contains(SkScalar x, SkScalar y) const;

  // Flattens every contour into polygons; `tolerance` is the largest
  // allowed distance from the true curve. Closed-ness of each contour is
  // reported in `closed`.
  void toPolygons(std::vector<std::vector<SkPoint>>* polygons,
                  std::vector<bool>* closed,
                  SkScalar tolerance = 0.25f) const;

  void dump() const;

  // Walks the segments; each call returns a verb and its points (the first
  // point of a segment is the previous end point).
  class SK_API Iter {
   public:
    Iter() = default;
    Iter(const SkPath& path, bool forceClose) { this->setPath(path, forceClose); }
    void setPath(const SkPath& path, bool forceClose);
    Verb next(SkPoint pts[4]);
    SkScalar conicWeight() const { return fConicWeight; }
    bool isClosedContour() const;

   private:
    const SkPath* fPath = nullptr;
    size_t fVerbIndex = 0;
    size_t fPointIndex = 0;
    size_t fWeightIndex = 0;
    SkPoint fMoveTo = {0, 0};
    SkPoint fLastPt = {0, 0};
    SkScalar fConicWeight = 1;
    bool fForceClose = false;
    bool fNeedClose = false;
    bool fSegmentState = false;
  };

  class SK_API RawIter {
   public:
    RawIter() = default;
    explicit RawIter(const SkPath& path) { this->setPath(path); }
    void setPath(const SkPath& path) {
      fPath = &path;
      fVerbIndex = fPointIndex = fWeightIndex = 0;
    }
    Verb next(SkPoint pts[4]);
    Verb peek() const;
    SkScalar conicWeight() const { return fConicWeight; }

   private:
    const SkPath* fPath = nullptr;
    size_t fVerbIndex = 0;
    size_t fPointIndex = 0;
    size_t fWeightIndex = 0;
    SkScalar fConicWeight = 1;
    SkPoint fLast = {0, 0};
  };

 private:
  void injectMoveToIfNeeded();
  void dirtyBounds() { fBoundsValid = false; }

  std::vector<SkPoint> fPoints;
  std::vector<SkPathVerb> fVerbs;
  std::vector<float> fConicWeights;
  SkPathFillType fFillType = SkPathFillType::kWinding;
  bool fIsVolatile = false;
  // Index of the last moveTo point, -1 when the next segment needs one.
  int fLastMoveToIndex = -1;
  mutable bool fBoundsValid = false;
  mutable SkRect fBounds = SkRect::MakeEmpty();
};

#endif  // SkPath_DEFINED
