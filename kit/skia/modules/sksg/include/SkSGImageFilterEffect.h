// Copyright Orvo Studio authors.
#ifndef SkSGImageFilterEffect_DEFINED
#define SkSGImageFilterEffect_DEFINED

// Draws its child through an image filter (a layer over the child's
// bounds, filtered on restore). Bounds are the filter's conservative output
// bounds; with content cropping the output is clipped to the child's
// bounds.

#include "modules/sksg/include/SkSGEffectNode.h"
#include "modules/sksg/include/SkSGImageFilter.h"

namespace sksg {

class ImageFilterEffect final : public EffectNode {
 public:
  // The child itself when there is no filter node.
  static sk_sp<RenderNode> Make(sk_sp<RenderNode> child, sk_sp<ImageFilter> filter);
  ~ImageFilterEffect() override;

  enum class Cropping {
    kNone,
    kContent,
  };
  SG_ATTRIBUTE(Cropping, Cropping, fCropping)

 protected:
  void onRender(SkCanvas* canvas, const RenderContext* ctx) const override;
  const RenderNode* onNodeAt(const SkPoint& p) const override;
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override;

 private:
  ImageFilterEffect(sk_sp<RenderNode> child, sk_sp<ImageFilter> filter);
  sk_sp<ImageFilter> fImageFilter;
  Cropping fCropping = Cropping::kNone;
};

}  // namespace sksg

#endif  // SkSGImageFilterEffect_DEFINED
