// Copyright Orvo Studio authors.
#ifndef SkSGShaderEffect_DEFINED
#define SkSGShaderEffect_DEFINED

// Draws its child's coverage with a shader node's colours instead of the
// child's own (the innermost shader effect wins).

#include "modules/sksg/include/SkSGEffectNode.h"
#include "modules/sksg/include/SkSGShader.h"

namespace sksg {

class ShaderEffect final : public EffectNode {
 public:
  static sk_sp<ShaderEffect> Make(sk_sp<RenderNode> child, sk_sp<Shader> shader = nullptr) {
    return child ? sk_sp<ShaderEffect>(new ShaderEffect(std::move(child), std::move(shader)))
                 : nullptr;
  }
  ~ShaderEffect() override;
  void setShader(sk_sp<Shader> shader);

 protected:
  void onRender(SkCanvas* canvas, const RenderContext* ctx) const override;
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override;

 private:
  ShaderEffect(sk_sp<RenderNode> child, sk_sp<Shader> shader);
  sk_sp<Shader> fShader;
};

}  // namespace sksg

#endif  // SkSGShaderEffect_DEFINED
