// Copyright Orvo Studio authors.
#ifndef SkPathBuilder_DEFINED
#define SkPathBuilder_DEFINED

// Builds an SkPath step by step; detach() hands the path over and leaves
// the builder empty, snapshot() copies it. Value type, single-threaded.

#include "include/core/SkPath.h"

class SK_API SkPathBuilder {
 public:
  SkPathBuilder() = default;
  explicit SkPathBuilder(SkPathFillType fillType) : fPath(fillType) {}
  explicit SkPathBuilder(const SkPath& path) : fPath(path) {}

  SkPathFillType fillType() const { return fPath.getFillType(); }
  SkRect computeBounds() const { return fPath.getBounds(); }
  bool isEmpty() const { return fPath.isEmpty(); }
  int countPoints() const { return fPath.countPoints(); }

  [[nodiscard]] SkPath snapshot() const { return fPath; }
  [[nodiscard]] SkPath detach() {
    SkPath result = std::move(fPath);
    fPath = SkPath(result.getFillType());
    return result;
  }

  SkPathBuilder& setFillType(SkPathFillType ft) {
    fPath.setFillType(ft);
    return *this;
  }
  SkPathBuilder& setIsVolatile(bool isVolatile) {
    fPath.setIsVolatile(isVolatile);
    return *this;
  }
  SkPathBuilder& reset() {
    fPath.reset();
    return *this;
  }

  SkPathBuilder& moveTo(SkPoint pt) {
    fPath.moveTo(pt);
    return *this;
  }
  SkPathBuilder& moveTo(SkScalar x, SkScalar y) { return this->moveTo({x, y}); }
  SkPathBuilder& lineTo(SkPoint pt) {
    fPath.lineTo(pt);
    return *this;
  }
  SkPathBuilder& lineTo(SkScalar x, SkScalar y) { return this->lineTo({x, y}); }
  SkPathBuilder& quadTo(SkPoint p1, SkPoint p2) {
    fPath.quadTo(p1, p2);
    return *this;
  }
  SkPathBuilder& quadTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2) {
    return this->quadTo({x1, y1}, {x2, y2});
  }
  SkPathBuilder& conicTo(SkPoint p1, SkPoint p2, SkScalar w) {
    fPath.conicTo(p1, p2, w);
    return *this;
  }
  SkPathBuilder& conicTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar w) {
    return this->conicTo({x1, y1}, {x2, y2}, w);
  }
  SkPathBuilder& cubicTo(SkPoint p1, SkPoint p2, SkPoint p3) {
    fPath.cubicTo(p1, p2, p3);
    return *this;
  }
  SkPathBuilder& cubicTo(SkScalar x1,
                         SkScalar y1,
                         SkScalar x2,
                         SkScalar y2,
                         SkScalar x3,
                         SkScalar y3) {
    return this->cubicTo({x1, y1}, {x2, y2}, {x3, y3});
  }
  SkPathBuilder& close() {
    fPath.close();
    return *this;
  }
  SkPathBuilder& polylineTo(const SkPoint pts[], int count) {
    for (int i = 0; i < count; ++i)
      fPath.lineTo(pts[i]);
    return *this;
  }
  SkPathBuilder& arcTo(const SkRect& oval,
                       SkScalar startAngleDeg,
                       SkScalar sweepAngleDeg,
                       bool forceMoveTo) {
    fPath.arcTo(oval, startAngleDeg, sweepAngleDeg, forceMoveTo);
    return *this;
  }
  SkPathBuilder& arcTo(SkPoint p1, SkPoint p2, SkScalar radius) {
    fPath.arcTo(p1.fX, p1.fY, p2.fX, p2.fY, radius);
    return *this;
  }

  SkPathBuilder& addRect(const SkRect& rect, SkPathDirection dir, unsigned startIndex) {
    fPath.addRect(rect, dir, startIndex);
    return *this;
  }
  SkPathBuilder& addRect(const SkRect& rect, SkPathDirection dir = SkPathDirection::kCW) {
    return this->addRect(rect, dir, 0);
  }
  SkPathBuilder& addOval(const SkRect& rect, SkPathDirection dir, unsigned startIndex) {
    fPath.addOval(rect, dir, startIndex);
    return *this;
  }
  SkPathBuilder& addOval(const SkRect& rect, SkPathDirection dir = SkPathDirection::kCW) {
    fPath.addOval(rect, dir);
    return *this;
  }
  SkPathBuilder& addRRect(const SkRRect& rrect, SkPathDirection dir, unsigned startIndex) {
    fPath.addRRect(rrect, dir, startIndex);
    return *this;
  }
  SkPathBuilder& addRRect(const SkRRect& rrect, SkPathDirection dir = SkPathDirection::kCW) {
    fPath.addRRect(rrect, dir);
    return *this;
  }
  SkPathBuilder& addCircle(SkScalar x,
                           SkScalar y,
                           SkScalar radius,
                           SkPathDirection dir = SkPathDirection::kCW) {
    fPath.addCircle(x, y, radius, dir);
    return *this;
  }
  SkPathBuilder& addPolygon(const SkPoint pts[], int count, bool isClosed) {
    fPath.addPoly(pts, count, isClosed);
    return *this;
  }
  SkPathBuilder& addPath(const SkPath& path) {
    fPath.addPath(path);
    return *this;
  }
  // Storage hint; the builder grows as needed either way.
  void incReserve(int extraPtCount, int extraVerbCount) {
    (void)extraPtCount;
    (void)extraVerbCount;
  }
  void incReserve(int extraPtCount) { this->incReserve(extraPtCount, extraPtCount); }
  SkPathBuilder& offset(SkScalar dx, SkScalar dy) {
    fPath.offset(dx, dy);
    return *this;
  }
  SkPathBuilder& toggleInverseFillType() {
    fPath.toggleInverseFillType();
    return *this;
  }

 private:
  SkPath fPath;
};

#endif  // SkPathBuilder_DEFINED
