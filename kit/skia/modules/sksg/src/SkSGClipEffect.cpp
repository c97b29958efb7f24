// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGClipEffect.h"

#include "include/core/SkCanvas.h"

namespace sksg {

ClipEffect::ClipEffect(sk_sp<RenderNode> child,
                       sk_sp<GeometryNode> clip,
                       bool antiAlias,
                       bool forceClip)
    : EffectNode(std::move(child)),
      fClipNode(std::move(clip)),
      fAntiAlias(antiAlias),
      fForceClip(forceClip) {
  this->observeInval(fClipNode);
}

ClipEffect::~ClipEffect() {
  this->unobserveInval(fClipNode);
}

void ClipEffect::onRender(SkCanvas* canvas, const RenderContext* ctx) const {
  int count = canvas->getSaveCount();
  if (!fNoop) {
    canvas->save();
    fClipNode->clip(canvas, fAntiAlias);
  }
  EffectNode::onRender(canvas, ctx);
  canvas->restoreToCount(count);
}

const RenderNode* ClipEffect::onNodeAt(const SkPoint& p) const {
  return fClipNode->contains(p) ? EffectNode::onNodeAt(p) : nullptr;
}

SkRect ClipEffect::onRevalidate(InvalidationController* ic, const SkMatrix& ctm) {
  const SkRect clipBounds = fClipNode->revalidate(ic, ctm);
  SkRect childBounds = EffectNode::onRevalidate(ic, ctm);
  fNoop = !fForceClip && fClipNode->asPath().conservativelyContainsRect(childBounds);
  return childBounds.intersect(clipBounds) ? childBounds : SkRect::MakeEmpty();
}

}  // namespace sksg
