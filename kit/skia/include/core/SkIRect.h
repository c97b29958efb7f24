// Copyright Orvo Studio authors.
#ifndef SkIRect_DEFINED
#define SkIRect_DEFINED

// A half-open integer rectangle [fLeft, fRight) x [fTop, fBottom). Empty when
// its width or height is not positive or does not fit in 32 bits.

#include <algorithm>
#include <cstdint>

#include "include/core/SkIPoint.h"
#include "include/core/SkISize.h"

struct SkIRect {
  int32_t fLeft = 0;
  int32_t fTop = 0;
  int32_t fRight = 0;
  int32_t fBottom = 0;

  [[nodiscard]] static constexpr SkIRect MakeEmpty() { return SkIRect{0, 0, 0, 0}; }
  [[nodiscard]] static constexpr SkIRect MakeWH(int32_t w, int32_t h) {
    return SkIRect{0, 0, w, h};
  }
  [[nodiscard]] static constexpr SkIRect MakeSize(const SkISize& size) {
    return SkIRect{0, 0, size.fWidth, size.fHeight};
  }
  [[nodiscard]] static constexpr SkIRect MakePtSize(SkIPoint pt, SkISize size) {
    return MakeXYWH(pt.x(), pt.y(), size.width(), size.height());
  }
  [[nodiscard]] static constexpr SkIRect MakeLTRB(int32_t l, int32_t t, int32_t r, int32_t b) {
    return SkIRect{l, t, r, b};
  }
  // The right and bottom edges saturate at the 32-bit range.
  [[nodiscard]] static constexpr SkIRect MakeXYWH(int32_t x, int32_t y, int32_t w, int32_t h) {
    return {x, y, Sat(static_cast<int64_t>(x) + w), Sat(static_cast<int64_t>(y) + h)};
  }

  constexpr int32_t left() const { return fLeft; }
  constexpr int32_t top() const { return fTop; }
  constexpr int32_t right() const { return fRight; }
  constexpr int32_t bottom() const { return fBottom; }
  constexpr int32_t x() const { return fLeft; }
  constexpr int32_t y() const { return fTop; }
  constexpr SkIPoint topLeft() const { return {fLeft, fTop}; }
  constexpr int32_t width() const { return static_cast<int32_t>(width64()); }
  constexpr int32_t height() const { return static_cast<int32_t>(height64()); }
  constexpr SkISize size() const { return SkISize::Make(this->width(), this->height()); }
  constexpr int64_t width64() const { return static_cast<int64_t>(fRight) - fLeft; }
  constexpr int64_t height64() const { return static_cast<int64_t>(fBottom) - fTop; }
  bool isEmpty64() const { return fRight <= fLeft || fBottom <= fTop; }
  bool isEmpty() const {
    int64_t w = width64();
    int64_t h = height64();
    if (w <= 0 || h <= 0)
      return true;
    return w > INT32_MAX || h > INT32_MAX;
  }

  friend bool operator==(const SkIRect& a, const SkIRect& b) {
    return a.fLeft == b.fLeft && a.fTop == b.fTop && a.fRight == b.fRight && a.fBottom == b.fBottom;
  }
  friend bool operator!=(const SkIRect& a, const SkIRect& b) { return !(a == b); }

  void setEmpty() { *this = MakeEmpty(); }
  void setLTRB(int32_t l, int32_t t, int32_t r, int32_t b) { *this = MakeLTRB(l, t, r, b); }
  void setXYWH(int32_t x, int32_t y, int32_t w, int32_t h) { *this = MakeXYWH(x, y, w, h); }
  void setWH(int32_t w, int32_t h) { *this = MakeWH(w, h); }
  void setSize(SkISize size) { *this = MakeSize(size); }

  constexpr SkIRect makeOffset(int32_t dx, int32_t dy) const {
    return {Sat(static_cast<int64_t>(fLeft) + dx), Sat(static_cast<int64_t>(fTop) + dy),
            Sat(static_cast<int64_t>(fRight) + dx), Sat(static_cast<int64_t>(fBottom) + dy)};
  }
  constexpr SkIRect makeOffset(SkIPoint offset) const { return makeOffset(offset.x(), offset.y()); }
  SkIRect makeInset(int32_t dx, int32_t dy) const {
    return {Sat(static_cast<int64_t>(fLeft) + dx), Sat(static_cast<int64_t>(fTop) + dy),
            Sat(static_cast<int64_t>(fRight) - dx), Sat(static_cast<int64_t>(fBottom) - dy)};
  }
  SkIRect makeOutset(int32_t dx, int32_t dy) const { return makeInset(-dx, -dy); }
  void offset(int32_t dx, int32_t dy) { *this = makeOffset(dx, dy); }
  void offset(const SkIPoint& delta) { this->offset(delta.fX, delta.fY); }
  void offsetTo(int32_t newX, int32_t newY) {
    fRight = Sat(static_cast<int64_t>(fRight) + newX - fLeft);
    fBottom = Sat(static_cast<int64_t>(fBottom) + newY - fTop);
    fLeft = newX;
    fTop = newY;
  }
  void inset(int32_t dx, int32_t dy) { *this = makeInset(dx, dy); }
  void outset(int32_t dx, int32_t dy) { *this = makeOutset(dx, dy); }
  void adjust(int32_t dL, int32_t dT, int32_t dR, int32_t dB) {
    fLeft = Sat(static_cast<int64_t>(fLeft) + dL);
    fTop = Sat(static_cast<int64_t>(fTop) + dT);
    fRight = Sat(static_cast<int64_t>(fRight) + dR);
    fBottom = Sat(static_cast<int64_t>(fBottom) + dB);
  }

  bool contains(int32_t x, int32_t y) const {
    return x >= fLeft && x < fRight && y >= fTop && y < fBottom;
  }
  bool contains(const SkIRect& r) const {
    return !r.isEmpty() && !this->isEmpty() && fLeft <= r.fLeft && fTop <= r.fTop &&
           fRight >= r.fRight && fBottom >= r.fBottom;
  }
  bool containsNoEmptyCheck(const SkIRect& r) const {
    return fLeft <= r.fLeft && fTop <= r.fTop && fRight >= r.fRight && fBottom >= r.fBottom;
  }

  // Replaces this by its intersection with `r`; false (and unchanged) when
  // they do not intersect.
  [[nodiscard]] bool intersect(const SkIRect& r) { return this->intersect(*this, r); }
  [[nodiscard]] bool intersect(const SkIRect& a, const SkIRect& b) {
    SkIRect tmp = {std::max(a.fLeft, b.fLeft), std::max(a.fTop, b.fTop),
                   std::min(a.fRight, b.fRight), std::min(a.fBottom, b.fBottom)};
    if (tmp.isEmpty())
      return false;
    *this = tmp;
    return true;
  }
  static bool Intersects(const SkIRect& a, const SkIRect& b) {
    SkIRect tmp;
    return tmp.intersect(a, b);
  }
  // Grows this to cover `r`; an empty `r` changes nothing, an empty this
  // becomes `r`.
  void join(const SkIRect& r) {
    if (r.isEmpty())
      return;
    if (this->isEmpty()) {
      *this = r;
    } else {
      fLeft = std::min(fLeft, r.fLeft);
      fTop = std::min(fTop, r.fTop);
      fRight = std::max(fRight, r.fRight);
      fBottom = std::max(fBottom, r.fBottom);
    }
  }
  void sort() {
    if (fLeft > fRight)
      std::swap(fLeft, fRight);
    if (fTop > fBottom)
      std::swap(fTop, fBottom);
  }
  SkIRect makeSorted() const {
    return MakeLTRB(std::min(fLeft, fRight), std::min(fTop, fBottom), std::max(fLeft, fRight),
                    std::max(fTop, fBottom));
  }

 private:
  static constexpr int32_t Sat(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
  }
};

#endif  // SkIRect_DEFINED
