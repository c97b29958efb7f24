// Copyright Orvo Studio authors.
#ifndef SkRect_DEFINED
#define SkRect_DEFINED

// A float rectangle (fLeft, fTop, fRight, fBottom). Empty unless
// fLeft < fRight and fTop < fBottom (so NaN edges count as empty).

#include <algorithm>

#include "include/core/SkIRect.h"
#include "include/core/SkPoint.h"
#include "include/core/SkSize.h"
#include "include/core/SkTypes.h"

struct SkRect {
  SkScalar fLeft = 0;
  SkScalar fTop = 0;
  SkScalar fRight = 0;
  SkScalar fBottom = 0;

  [[nodiscard]] static constexpr SkRect MakeEmpty() { return SkRect{0, 0, 0, 0}; }
  [[nodiscard]] static constexpr SkRect MakeWH(SkScalar w, SkScalar h) {
    return SkRect{0, 0, w, h};
  }
  [[nodiscard]] static SkRect MakeIWH(int w, int h) {
    return {0, 0, static_cast<SkScalar>(w), static_cast<SkScalar>(h)};
  }
  [[nodiscard]] static constexpr SkRect MakeSize(const SkSize& size) {
    return SkRect{0, 0, size.fWidth, size.fHeight};
  }
  [[nodiscard]] static constexpr SkRect MakeLTRB(SkScalar l, SkScalar t, SkScalar r, SkScalar b) {
    return SkRect{l, t, r, b};
  }
  [[nodiscard]] static constexpr SkRect MakeXYWH(SkScalar x, SkScalar y, SkScalar w, SkScalar h) {
    return SkRect{x, y, x + w, y + h};
  }
  static SkRect Make(const SkISize& size) { return MakeIWH(size.width(), size.height()); }
  [[nodiscard]] static SkRect Make(const SkIRect& irect) {
    return {static_cast<SkScalar>(irect.fLeft), static_cast<SkScalar>(irect.fTop),
            static_cast<SkScalar>(irect.fRight), static_cast<SkScalar>(irect.fBottom)};
  }

  bool isEmpty() const { return !(fLeft < fRight && fTop < fBottom); }
  bool isSorted() const { return fLeft <= fRight && fTop <= fBottom; }
  bool isFinite() const {
    return SkScalarIsFinite(fLeft) && SkScalarIsFinite(fTop) && SkScalarIsFinite(fRight) &&
           SkScalarIsFinite(fBottom);
  }
  constexpr SkScalar x() const { return fLeft; }
  constexpr SkScalar y() const { return fTop; }
  constexpr SkScalar left() const { return fLeft; }
  constexpr SkScalar top() const { return fTop; }
  constexpr SkScalar right() const { return fRight; }
  constexpr SkScalar bottom() const { return fBottom; }
  constexpr SkScalar width() const { return fRight - fLeft; }
  constexpr SkScalar height() const { return fBottom - fTop; }
  constexpr SkScalar centerX() const { return 0.5f * fLeft + 0.5f * fRight; }
  constexpr SkScalar centerY() const { return 0.5f * fTop + 0.5f * fBottom; }
  constexpr SkPoint center() const { return {centerX(), centerY()}; }
  SkSize size() const { return {width(), height()}; }

  friend bool operator==(const SkRect& a, const SkRect& b) {
    return a.fLeft == b.fLeft && a.fTop == b.fTop && a.fRight == b.fRight && a.fBottom == b.fBottom;
  }
  friend bool operator!=(const SkRect& a, const SkRect& b) { return !(a == b); }

  // The four corners, clockwise from the top-left.
  void toQuad(SkPoint quad[4]) const {
    quad[0] = {fLeft, fTop};
    quad[1] = {fRight, fTop};
    quad[2] = {fRight, fBottom};
    quad[3] = {fLeft, fBottom};
  }

  void setEmpty() { *this = MakeEmpty(); }
  void set(const SkIRect& src) { *this = Make(src); }
  void setLTRB(SkScalar l, SkScalar t, SkScalar r, SkScalar b) { *this = MakeLTRB(l, t, r, b); }
  void setXYWH(SkScalar x, SkScalar y, SkScalar w, SkScalar h) { *this = MakeXYWH(x, y, w, h); }
  void setWH(SkScalar w, SkScalar h) { *this = MakeWH(w, h); }
  void setIWH(int32_t w, int32_t h) { *this = MakeIWH(w, h); }
  // Bounds of the points; false (and empty) when a point is not finite.
  bool setBoundsCheck(const SkPoint pts[], int count);
  void setBounds(const SkPoint pts[], int count) { (void)this->setBoundsCheck(pts, count); }
  void setBoundsNoCheck(const SkPoint pts[], int count) {
    if (!this->setBoundsCheck(pts, count)) {
      this->setLTRB(SK_ScalarNaN, SK_ScalarNaN, SK_ScalarNaN, SK_ScalarNaN);
    }
  }
  void set(const SkPoint& p0, const SkPoint& p1) {
    fLeft = std::min(p0.fX, p1.fX);
    fRight = std::max(p0.fX, p1.fX);
    fTop = std::min(p0.fY, p1.fY);
    fBottom = std::max(p0.fY, p1.fY);
  }

  constexpr SkRect makeOffset(SkScalar dx, SkScalar dy) const {
    return MakeLTRB(fLeft + dx, fTop + dy, fRight + dx, fBottom + dy);
  }
  constexpr SkRect makeOffset(SkVector v) const { return makeOffset(v.x(), v.y()); }
  SkRect makeInset(SkScalar dx, SkScalar dy) const {
    return MakeLTRB(fLeft + dx, fTop + dy, fRight - dx, fBottom - dy);
  }
  SkRect makeOutset(SkScalar dx, SkScalar dy) const {
    return MakeLTRB(fLeft - dx, fTop - dy, fRight + dx, fBottom + dy);
  }
  void offset(SkScalar dx, SkScalar dy) { *this = makeOffset(dx, dy); }
  void offset(const SkPoint& delta) { this->offset(delta.fX, delta.fY); }
  void offsetTo(SkScalar newX, SkScalar newY) {
    fRight += newX - fLeft;
    fBottom += newY - fTop;
    fLeft = newX;
    fTop = newY;
  }
  void inset(SkScalar dx, SkScalar dy) { *this = makeInset(dx, dy); }
  void outset(SkScalar dx, SkScalar dy) { *this = makeOutset(dx, dy); }

  // Replaces this by its intersection with `r`; false (and unchanged) when
  // the intersection is empty.
  bool intersect(const SkRect& r) {
    SkScalar l = std::max(fLeft, r.fLeft);
    SkScalar t = std::max(fTop, r.fTop);
    SkScalar rr = std::min(fRight, r.fRight);
    SkScalar b = std::min(fBottom, r.fBottom);
    if (!(l < rr && t < b))
      return false;
    this->setLTRB(l, t, rr, b);
    return true;
  }
  bool intersect(const SkRect& a, const SkRect& b) {
    SkRect tmp = a;
    if (!tmp.intersect(b))
      return false;
    *this = tmp;
    return true;
  }
  bool intersects(const SkRect& r) const { return Intersects(*this, r); }
  static bool Intersects(const SkRect& a, const SkRect& b) {
    SkScalar l = std::max(a.fLeft, b.fLeft);
    SkScalar t = std::max(a.fTop, b.fTop);
    SkScalar r = std::min(a.fRight, b.fRight);
    SkScalar bb = std::min(a.fBottom, b.fBottom);
    return l < r && t < bb;
  }
  // Grows this to cover `r`; an empty `r` changes nothing.
  void join(const SkRect& r) {
    if (r.isEmpty())
      return;
    if (this->isEmpty()) {
      *this = r;
    } else {
      this->joinNonEmptyArg(r);
    }
  }
  void joinNonEmptyArg(const SkRect& r) {
    fLeft = std::min(fLeft, r.fLeft);
    fTop = std::min(fTop, r.fTop);
    fRight = std::max(fRight, r.fRight);
    fBottom = std::max(fBottom, r.fBottom);
  }
  void joinPossiblyEmptyRect(const SkRect& r) {
    fLeft = std::min(fLeft, r.fLeft);
    fTop = std::min(fTop, r.fTop);
    fRight = std::max(fRight, r.fRight);
    fBottom = std::max(fBottom, r.fBottom);
  }

  bool contains(SkScalar x, SkScalar y) const {
    return x >= fLeft && x < fRight && y >= fTop && y < fBottom;
  }
  bool contains(const SkRect& r) const {
    return !r.isEmpty() && !this->isEmpty() && fLeft <= r.fLeft && fTop <= r.fTop &&
           fRight >= r.fRight && fBottom >= r.fBottom;
  }
  bool contains(const SkIRect& r) const { return this->contains(Make(r)); }

  // Nearest integer edges (floor(v + 0.5)).
  void round(SkIRect* dst) const { *dst = this->round(); }
  // Smallest integer rectangle that contains this.
  void roundOut(SkIRect* dst) const { *dst = this->roundOut(); }
  void roundOut(SkRect* dst) const {
    dst->setLTRB(std::floor(fLeft), std::floor(fTop), std::ceil(fRight), std::ceil(fBottom));
  }
  // Largest integer rectangle inside this.
  void roundIn(SkIRect* dst) const {
    *dst = {SkScalarCeilToInt(fLeft), SkScalarCeilToInt(fTop), SkScalarFloorToInt(fRight),
            SkScalarFloorToInt(fBottom)};
  }
  SkIRect round() const {
    return {SkScalarRoundToInt(fLeft), SkScalarRoundToInt(fTop), SkScalarRoundToInt(fRight),
            SkScalarRoundToInt(fBottom)};
  }
  SkIRect roundOut() const {
    return {SkScalarFloorToInt(fLeft), SkScalarFloorToInt(fTop), SkScalarCeilToInt(fRight),
            SkScalarCeilToInt(fBottom)};
  }
  SkIRect roundIn() const {
    SkIRect r;
    this->roundIn(&r);
    return r;
  }
  void sort() {
    if (fLeft > fRight)
      std::swap(fLeft, fRight);
    if (fTop > fBottom)
      std::swap(fTop, fBottom);
  }
  SkRect makeSorted() const {
    return MakeLTRB(std::min(fLeft, fRight), std::min(fTop, fBottom), std::max(fLeft, fRight),
                    std::max(fTop, fBottom));
  }
  const SkScalar* asScalars() const { return &fLeft; }
};

#endif  // SkRect_DEFINED
