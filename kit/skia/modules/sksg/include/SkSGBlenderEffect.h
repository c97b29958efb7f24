// Copyright Orvo Studio authors.
#ifndef SkSGBlenderEffect_DEFINED
#define SkSGBlenderEffect_DEFINED

// Draws its child with a blender (a blend mode or a runtime blender).

#include "include/core/SkBlender.h"
#include "modules/sksg/include/SkSGEffectNode.h"

namespace sksg {

class BlenderEffect final : public EffectNode {
 public:
  static sk_sp<BlenderEffect> Make(sk_sp<RenderNode> child, sk_sp<SkBlender> blender = nullptr) {
    return child ? sk_sp<BlenderEffect>(new BlenderEffect(std::move(child), std::move(blender)))
                 : nullptr;
  }
  SG_ATTRIBUTE(Blender, sk_sp<SkBlender>, fBlender)

 protected:
  void onRender(SkCanvas* canvas, const RenderContext* ctx) const override;
  const RenderNode* onNodeAt(const SkPoint& p) const override { return EffectNode::onNodeAt(p); }

 private:
  BlenderEffect(sk_sp<RenderNode> child, sk_sp<SkBlender> blender)
      : EffectNode(std::move(child)), fBlender(std::move(blender)) {}
  sk_sp<SkBlender> fBlender;
};

}  // namespace sksg

#endif  // SkSGBlenderEffect_DEFINED
