// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGEffectNode.h"

namespace sksg {

EffectNode::EffectNode(sk_sp<RenderNode> child, uint32_t invalTraits)
    : RenderNode(invalTraits), fChild(std::move(child)) {
  // An effect without content is a construction bug of the caller.
  SkASSERT_RELEASE(fChild);
  this->observeInval(fChild);
}

EffectNode::~EffectNode() {
  this->unobserveInval(fChild);
}

void EffectNode::onRender(SkCanvas* canvas, const RenderContext* ctx) const {
  fChild->render(canvas, ctx);
}

const RenderNode* EffectNode::onNodeAt(const SkPoint& p) const {
  return fChild->nodeAt(p);
}

SkRect EffectNode::onRevalidate(InvalidationController* ic, const SkMatrix& ctm) {
  return fChild->revalidate(ic, ctm);
}

}  // namespace sksg
