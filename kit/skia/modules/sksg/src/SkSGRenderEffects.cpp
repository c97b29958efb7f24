// Copyright Orvo Studio authors.
#include "include/core/SkCanvas.h"
#include "modules/sksg/include/SkSGBlenderEffect.h"
#include "modules/sksg/include/SkSGMaskShaderEffect.h"
#include "modules/sksg/include/SkSGShaderEffect.h"

namespace sksg {

void BlenderEffect::onRender(SkCanvas* canvas, const RenderContext* ctx) const {
  const auto local = ScopedRenderContext(canvas, ctx).modulateBlender(fBlender);
  EffectNode::onRender(canvas, local);
}

ShaderEffect::ShaderEffect(sk_sp<RenderNode> child, sk_sp<Shader> shader)
    : EffectNode(std::move(child)), fShader(std::move(shader)) {
  if (fShader)
    this->observeInval(fShader);
}

ShaderEffect::~ShaderEffect() {
  if (fShader)
    this->unobserveInval(fShader);
}

void ShaderEffect::setShader(sk_sp<Shader> shader) {
  if (shader == fShader)
    return;
  if (fShader)
    this->unobserveInval(fShader);
  fShader = std::move(shader);
  if (fShader)
    this->observeInval(fShader);
  this->invalidate();
}

SkRect ShaderEffect::onRevalidate(InvalidationController* ic, const SkMatrix& ctm) {
  if (fShader)
    fShader->revalidate(ic, ctm);
  return EffectNode::onRevalidate(ic, ctm);
}

void ShaderEffect::onRender(SkCanvas* canvas, const RenderContext* ctx) const {
  const auto local =
      ScopedRenderContext(canvas, ctx)
          .modulateShader(fShader ? fShader->getShader() : nullptr, canvas->getTotalMatrix());
  EffectNode::onRender(canvas, local);
}

void MaskShaderEffect::onRender(SkCanvas* canvas, const RenderContext* ctx) const {
  const auto local =
      ScopedRenderContext(canvas, ctx).modulateMaskShader(fShader, canvas->getTotalMatrix());
  EffectNode::onRender(canvas, local);
}

}  // namespace sksg
