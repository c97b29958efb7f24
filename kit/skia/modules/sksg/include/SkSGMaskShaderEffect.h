// Copyright Orvo Studio authors.
#ifndef SkSGMaskShaderEffect_DEFINED
#define SkSGMaskShaderEffect_DEFINED

// Draws its child masked by a shader's alpha (the child's colours kept
// where the mask is opaque).

#include "include/core/SkShader.h"
#include "modules/sksg/include/SkSGEffectNode.h"

namespace sksg {

class MaskShaderEffect final : public EffectNode {
 public:
  static sk_sp<MaskShaderEffect> Make(sk_sp<RenderNode> child, sk_sp<SkShader> shader = nullptr) {
    return child
               ? sk_sp<MaskShaderEffect>(new MaskShaderEffect(std::move(child), std::move(shader)))
               : nullptr;
  }
  SG_ATTRIBUTE(Shader, sk_sp<SkShader>, fShader)

 protected:
  void onRender(SkCanvas* canvas, const RenderContext* ctx) const override;

 private:
  MaskShaderEffect(sk_sp<RenderNode> child, sk_sp<SkShader> shader)
      : EffectNode(std::move(child)), fShader(std::move(shader)) {}
  sk_sp<SkShader> fShader;
};

}  // namespace sksg

#endif  // SkSGMaskShaderEffect_DEFINED
