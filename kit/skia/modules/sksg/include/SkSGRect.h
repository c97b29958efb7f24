// Copyright Orvo Studio authors.
#ifndef SkSGRect_DEFINED
#define SkSGRect_DEFINED

// Geometry of a rectangle.

#include "modules/sksg/include/SkSGGeometryNode.h"

namespace sksg {

class Rect final : public GeometryNode {
 public:
  static sk_sp<Rect> Make() { return sk_sp<Rect>(new Rect(SkRect::MakeEmpty())); }
  static sk_sp<Rect> Make(const SkRect& r) { return sk_sp<Rect>(new Rect(r)); }

  SG_ATTRIBUTE(Rect, SkRect, fRect)

 protected:
  void onClip(SkCanvas* canvas, bool antiAlias) const override;
  void onDraw(SkCanvas* canvas, const SkPaint& paint) const override;
  bool onContains(const SkPoint& p) const override { return fRect.contains(p.fX, p.fY); }
  SkRect onRevalidate(InvalidationController*, const SkMatrix&) override { return fRect; }
  SkPath onAsPath() const override { return SkPath::Rect(fRect); }

 private:
  explicit Rect(const SkRect& r) : fRect(r) {}
  SkRect fRect;
};

}  // namespace sksg

#endif  // SkSGRect_DEFINED
