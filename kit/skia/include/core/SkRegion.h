// Copyright Orvo Studio authors.
#ifndef SkRegion_DEFINED
#define SkRegion_DEFINED

// A set of integer pixels, held as disjoint rectangles in bands: sorted by
// top, then left; within a band every rectangle has the same top and bottom
// and no two touch; vertically adjacent bands with equal spans are merged.
// Value type.

#include <vector>

#include "include/core/SkRect.h"

class SkPath;

class SK_API SkRegion {
 public:
  enum Op {
    kDifference_Op,
    kIntersect_Op,
    kUnion_Op,
    kXOR_Op,
    kReverseDifference_Op,
    kReplace_Op,
    kLastOp = kReplace_Op,
  };

  SkRegion() = default;
  explicit SkRegion(const SkIRect& rect) { this->setRect(rect); }

  friend bool operator==(const SkRegion& a, const SkRegion& b) { return a.fRects == b.fRects; }
  friend bool operator!=(const SkRegion& a, const SkRegion& b) { return !(a == b); }

  bool isEmpty() const { return fRects.empty(); }
  bool isRect() const { return fRects.size() == 1; }
  bool isComplex() const { return fRects.size() > 1; }
  const SkIRect& getBounds() const { return fBounds; }
  int computeRegionComplexity() const { return static_cast<int>(fRects.size()); }

  bool setEmpty();
  bool setRect(const SkIRect& rect);
  bool setRects(const SkIRect rects[], int count);
  bool setRegion(const SkRegion& region) {
    *this = region;
    return !this->isEmpty();
  }
  // The pixels whose centres the path covers, within `clip`.
  bool setPath(const SkPath& path, const SkRegion& clip);

  bool contains(int32_t x, int32_t y) const;
  bool contains(const SkIRect& rect) const;
  bool contains(const SkRegion& other) const;
  bool intersects(const SkIRect& rect) const;
  bool intersects(const SkRegion& other) const;
  bool quickContains(const SkIRect& r) const { return this->isRect() && fBounds.contains(r); }
  bool quickReject(const SkIRect& rect) const {
    return this->isEmpty() || rect.isEmpty() || !SkIRect::Intersects(fBounds, rect);
  }

  void translate(int dx, int dy) { this->translate(dx, dy, this); }
  void translate(int dx, int dy, SkRegion* dst) const;

  bool op(const SkIRect& rect, Op op) { return this->op(*this, SkRegion(rect), op); }
  bool op(const SkRegion& rgn, Op op) { return this->op(*this, rgn, op); }
  bool op(const SkIRect& rect, const SkRegion& rgn, Op op) {
    return this->op(SkRegion(rect), rgn, op);
  }
  bool op(const SkRegion& rgn, const SkIRect& rect, Op op) {
    return this->op(rgn, SkRegion(rect), op);
  }
  bool op(const SkRegion& a, const SkRegion& b, Op op);

  // The rectangles in band order.
  const std::vector<SkIRect>& rects() const { return fRects; }

  class SK_API Iterator {
   public:
    Iterator() = default;
    explicit Iterator(const SkRegion& region) : fRegion(&region) {}
    bool rewind() {
      fIndex = 0;
      return fRegion != nullptr;
    }
    void reset(const SkRegion& region) {
      fRegion = &region;
      fIndex = 0;
    }
    bool done() const { return !fRegion || fIndex >= fRegion->fRects.size(); }
    void next() { ++fIndex; }
    const SkIRect& rect() const { return fRegion->fRects[fIndex]; }
    const SkRegion* rgn() const { return fRegion; }

   private:
    const SkRegion* fRegion = nullptr;
    size_t fIndex = 0;
  };

 private:
  void setCanonical(std::vector<SkIRect> rects);

  std::vector<SkIRect> fRects;
  SkIRect fBounds = SkIRect::MakeEmpty();
};

#endif  // SkRegion_DEFINED
