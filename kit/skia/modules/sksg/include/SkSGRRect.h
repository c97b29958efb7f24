// Copyright Orvo Studio authors.
#ifndef SkSGRRect_DEFINED
#define SkSGRRect_DEFINED

// Geometry of a rounded rectangle.

#include "include/core/SkRRect.h"
#include "modules/sksg/include/SkSGGeometryNode.h"

namespace sksg {

class RRect final : public GeometryNode {
 public:
  static sk_sp<RRect> Make() { return sk_sp<RRect>(new RRect(SkRRect())); }
  static sk_sp<RRect> Make(const SkRRect& rr) { return sk_sp<RRect>(new RRect(rr)); }

  SG_ATTRIBUTE(RRect, SkRRect, fRRect)

 protected:
  void onClip(SkCanvas* canvas, bool antiAlias) const override;
  void onDraw(SkCanvas* canvas, const SkPaint& paint) const override;
  bool onContains(const SkPoint& p) const override { return fRRect.containsPoint(p.fX, p.fY); }
  SkRect onRevalidate(InvalidationController*, const SkMatrix&) override {
    return fRRect.getBounds();
  }
  SkPath onAsPath() const override { return SkPath::RRect(fRRect); }

 private:
  explicit RRect(const SkRRect& rr) : fRRect(rr) {}
  SkRRect fRRect;
};

}  // namespace sksg

#endif  // SkSGRRect_DEFINED
