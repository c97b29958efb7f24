// Copyright Orvo Studio authors.
#ifndef SkSGOpacityEffect_DEFINED
#define SkSGOpacityEffect_DEFINED

// Draws its child at an opacity (nothing at 0). Overlapping content below
// is drawn through one layer, so it fades as a whole.

#include "modules/sksg/include/SkSGEffectNode.h"

namespace sksg {

class OpacityEffect final : public EffectNode {
 public:
  static sk_sp<OpacityEffect> Make(sk_sp<RenderNode> child, float opacity = 1) {
    return child ? sk_sp<OpacityEffect>(new OpacityEffect(std::move(child), opacity)) : nullptr;
  }
  SG_ATTRIBUTE(Opacity, float, fOpacity)

 protected:
  void onRender(SkCanvas* canvas, const RenderContext* ctx) const override;
  const RenderNode* onNodeAt(const SkPoint& p) const override;
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override;

 private:
  OpacityEffect(sk_sp<RenderNode> child, float opacity)
      : EffectNode(std::move(child)), fOpacity(opacity) {}
  float fOpacity;
};

}  // namespace sksg

#endif  // SkSGOpacityEffect_DEFINED
