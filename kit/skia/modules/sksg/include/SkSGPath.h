// Copyright Orvo Studio authors.
#ifndef SkSGPath_DEFINED
#define SkSGPath_DEFINED

// Geometry of an SkPath; bounds are the path's tight bounds.

#include "modules/sksg/include/SkSGGeometryNode.h"

namespace sksg {

class Path : public GeometryNode {
 public:
  static sk_sp<Path> Make() { return sk_sp<Path>(new Path(SkPath())); }
  static sk_sp<Path> Make(const SkPath& path) { return sk_sp<Path>(new Path(path)); }

  SG_ATTRIBUTE(Path, SkPath, fPath)
  SkPathFillType getFillType() const { return fPath.getFillType(); }
  void setFillType(SkPathFillType fillType) {
    if (fPath.getFillType() == fillType)
      return;
    fPath.setFillType(fillType);
    this->invalidate();
  }

 protected:
  void onClip(SkCanvas* canvas, bool antiAlias) const override;
  void onDraw(SkCanvas* canvas, const SkPaint& paint) const override;
  bool onContains(const SkPoint& p) const override;
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override;
  SkPath onAsPath() const override { return fPath; }

 private:
  explicit Path(const SkPath& path) : fPath(path) {}
  SkPath fPath;
};

}  // namespace sksg

#endif  // SkSGPath_DEFINED
