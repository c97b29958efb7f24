// Copyright Orvo Studio authors.
#ifndef SkSGDraw_DEFINED
#define SkSGDraw_DEFINED

// A leaf that draws a geometry with a paint. Bounds are the geometry's,
// grown by what the paint adds (stroke width, image filter). Zero-width
// strokes draw nothing.

#include "modules/sksg/include/SkSGGeometryNode.h"
#include "modules/sksg/include/SkSGPaintNode.h"
#include "modules/sksg/include/SkSGRenderNode.h"

namespace sksg {

class Draw : public RenderNode {
 public:
  static sk_sp<Draw> Make(sk_sp<GeometryNode> geometry, sk_sp<PaintNode> paint) {
    return geometry && paint ? sk_sp<Draw>(new Draw(std::move(geometry), std::move(paint)))
                             : nullptr;
  }
  ~Draw() override;

 protected:
  Draw(sk_sp<GeometryNode> geometry, sk_sp<PaintNode> paint);
  void onRender(SkCanvas* canvas, const RenderContext* ctx) const override;
  const RenderNode* onNodeAt(const SkPoint& p) const override;
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override;

 private:
  sk_sp<GeometryNode> fGeometry;
  sk_sp<PaintNode> fPaint;
};

}  // namespace sksg

#endif  // SkSGDraw_DEFINED
