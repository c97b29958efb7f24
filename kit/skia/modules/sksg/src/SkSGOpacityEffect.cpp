// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGOpacityEffect.h"

#include "include/core/SkCanvas.h"

namespace sksg {

void OpacityEffect::onRender(SkCanvas* canvas, const RenderContext* ctx) const {
  if (!(fOpacity > 0))
    return;
  const auto local = ScopedRenderContext(canvas, ctx).modulateOpacity(fOpacity);
  EffectNode::onRender(canvas, local);
}

const RenderNode* OpacityEffect::onNodeAt(const SkPoint& p) const {
  return fOpacity > 0 ? EffectNode::onNodeAt(p) : nullptr;
}

SkRect OpacityEffect::onRevalidate(InvalidationController* ic, const SkMatrix& ctm) {
  return EffectNode::onRevalidate(ic, ctm);
}

}  // namespace sksg
