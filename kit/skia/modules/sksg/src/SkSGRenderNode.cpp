// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGRenderNode.h"

#include <algorithm>
#include <cmath>

#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"

namespace sksg {

namespace {

// A shader declared under `base` but drawn under `ctm`: undo what was
// concatenated in between.
sk_sp<SkShader> LocalShader(const sk_sp<SkShader>& shader,
                            const SkMatrix& base,
                            const SkMatrix& ctm) {
  SkMatrix lm;
  if (base != ctm && ctm.invert(&lm)) {
    lm.preConcat(base);
  } else {
    lm = SkMatrix::I();
  }
  return shader->makeWithLocalMatrix(lm);
}

}  // namespace

void RenderNode::render(SkCanvas* canvas, const RenderContext* ctx) const {
  // Rendering an invalidated node means revalidate() was skipped: our bug.
  SkASSERT_RELEASE(!this->hasInval());
  if (!this->isVisible() || this->bounds().isEmpty())
    return;
  this->onRender(canvas, ctx);
}

const RenderNode* RenderNode::nodeAt(const SkPoint& p) const {
  if (!this->isVisible() || !this->bounds().contains(p.fX, p.fY))
    return nullptr;
  return this->onNodeAt(p);
}

void RenderNode::setVisible(bool visible) {
  if (visible == this->isVisible())
    return;
  fNodeFlags = visible ? (fNodeFlags & ~kInvisible_Flag) : (fNodeFlags | kInvisible_Flag);
  this->invalidate();
}

bool RenderNode::RenderContext::requiresIsolation() const {
  return std::lround(fOpacity * 255) != 255 || fColorFilter || fMaskShader || fBlender;
}

void RenderNode::RenderContext::modulatePaint(const SkMatrix& ctm,
                                              SkPaint* paint,
                                              bool isLayerPaint) const {
  paint->setAlphaf(paint->getAlphaf() * fOpacity);
  paint->setColorFilter(SkColorFilters::Compose(fColorFilter, paint->refColorFilter()));
  if (fShader)
    paint->setShader(LocalShader(fShader, fShaderCTM, ctm));
  if (fBlender)
    paint->setBlender(fBlender);
  if (!isLayerPaint && fMaskShader) {
    sk_sp<SkShader> content = paint->refShader();
    if (!content)
      content = SkShaders::Color(paint->getColor4f(), nullptr);
    paint->setShader(
        SkShaders::Blend(SkBlendMode::kSrcIn, LocalShader(fMaskShader, fMaskCTM, ctm), content));
  }
}

RenderNode::ScopedRenderContext::ScopedRenderContext(SkCanvas* canvas, const RenderContext* ctx)
    : fCanvas(canvas), fCtx(ctx ? *ctx : RenderContext()), fRestoreCount(canvas->getSaveCount()) {}

RenderNode::ScopedRenderContext::ScopedRenderContext(ScopedRenderContext&& that)
    : fCanvas(that.fCanvas),
      fCtx(std::move(that.fCtx)),
      fRestoreCount(that.fRestoreCount),
      fPendingMask(std::move(that.fPendingMask)),
      fPendingMaskCTM(that.fPendingMaskCTM) {
  // The moved-from scope restores nothing.
  that.fRestoreCount = -1;
}

RenderNode::ScopedRenderContext::~ScopedRenderContext() {
  if (fRestoreCount < 0)
    return;
  if (fPendingMask) {
    SkPaint mask;
    mask.setBlendMode(SkBlendMode::kDstIn);
    mask.setShader(LocalShader(fPendingMask, fPendingMaskCTM, fCanvas->getTotalMatrix()));
    fCanvas->drawPaint(mask);
  }
  fCanvas->restoreToCount(fRestoreCount);
}

RenderNode::ScopedRenderContext&& RenderNode::ScopedRenderContext::modulateOpacity(float opacity) {
  fCtx.fOpacity *= std::clamp(opacity, 0.0f, 1.0f);
  return std::move(*this);
}

RenderNode::ScopedRenderContext&& RenderNode::ScopedRenderContext::modulateColorFilter(
    sk_sp<SkColorFilter> cf) {
  fCtx.fColorFilter = SkColorFilters::Compose(fCtx.fColorFilter, std::move(cf));
  return std::move(*this);
}

RenderNode::ScopedRenderContext&& RenderNode::ScopedRenderContext::modulateShader(
    sk_sp<SkShader> shader,
    const SkMatrix& shaderCTM) {
  // The innermost shader wins.
  if (!fCtx.fShader) {
    fCtx.fShader = std::move(shader);
    fCtx.fShaderCTM = shaderCTM;
  }
  return std::move(*this);
}

RenderNode::ScopedRenderContext&& RenderNode::ScopedRenderContext::modulateMaskShader(
    sk_sp<SkShader> maskShader,
    const SkMatrix& maskCTM) {
  if (!maskShader)
    return std::move(*this);
  if (fCtx.fMaskShader) {
    // Two masks multiply: keep the outer one for a layer and apply the
    // inner one to the leaves.
    fCanvas->saveLayer(nullptr, nullptr);
    fPendingMask = fCtx.fMaskShader;
    fPendingMaskCTM = fCtx.fMaskCTM;
  }
  fCtx.fMaskShader = std::move(maskShader);
  fCtx.fMaskCTM = maskCTM;
  return std::move(*this);
}

RenderNode::ScopedRenderContext&& RenderNode::ScopedRenderContext::modulateBlender(
    sk_sp<SkBlender> blender) {
  fCtx.fBlender = std::move(blender);
  return std::move(*this);
}

RenderNode::ScopedRenderContext&& RenderNode::ScopedRenderContext::setIsolation(
    const SkRect& bounds,
    const SkMatrix& ctm,
    bool doIsolate) {
  if (doIsolate && fCtx.requiresIsolation()) {
    SkPaint layerPaint;
    fCtx.modulatePaint(ctm, &layerPaint, /*isLayerPaint=*/true);
    fCanvas->saveLayer(bounds, &layerPaint);
    if (fCtx.fMaskShader) {
      fPendingMask = fCtx.fMaskShader;
      fPendingMaskCTM = fCtx.fMaskCTM;
    }
    // What the layer applies, the subtree must not apply again.
    fCtx.fColorFilter = nullptr;
    fCtx.fOpacity = 1;
    fCtx.fBlender = nullptr;
    fCtx.fMaskShader = nullptr;
  }
  return std::move(*this);
}

RenderNode::ScopedRenderContext&& RenderNode::ScopedRenderContext::setFilterIsolation(
    const SkRect& bounds,
    const SkMatrix& ctm,
    sk_sp<SkImageFilter> filter) {
  if (filter) {
    SkPaint layerPaint;
    fCtx.modulatePaint(ctm, &layerPaint, /*isLayerPaint=*/true);
    layerPaint.setImageFilter(std::move(filter));
    fCanvas->saveLayer(bounds, &layerPaint);
    if (fCtx.fMaskShader) {
      fPendingMask = fCtx.fMaskShader;
      fPendingMaskCTM = fCtx.fMaskCTM;
    }
    fCtx = RenderContext();
  }
  return std::move(*this);
}

CustomRenderNode::CustomRenderNode(std::vector<sk_sp<RenderNode>>&& children)
    : fChildren(std::move(children)) {
  for (const auto& child : fChildren)
    this->observeInval(child);
}

CustomRenderNode::~CustomRenderNode() {
  for (const auto& child : fChildren)
    this->unobserveInval(child);
}

bool CustomRenderNode::hasChildrenInval() const {
  for (const auto& child : fChildren) {
    if (child->hasInval())
      return true;
  }
  return false;
}

}  // namespace sksg
