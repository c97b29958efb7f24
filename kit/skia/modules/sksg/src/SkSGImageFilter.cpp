// Copyright Orvo Studio authors.
#include "include/core/SkCanvas.h"
#include "include/effects/SkImageFilters.h"
#include "modules/sksg/include/SkSGRenderEffect.h"

namespace sksg {

SkRect ImageFilter::onRevalidate(InvalidationController*, const SkMatrix&) {
  fFilter = this->onRevalidateFilter();
  return SkRect::MakeEmpty();
}

sk_sp<SkImageFilter> BlurImageFilter::onRevalidateFilter() {
  return SkImageFilters::Blur(fSigma.fX, fSigma.fY, fTileMode, nullptr);
}

sk_sp<RenderNode> ImageFilterEffect::Make(sk_sp<RenderNode> child, sk_sp<ImageFilter> filter) {
  if (!child)
    return nullptr;
  if (!filter)
    return child;
  return sk_sp<ImageFilterEffect>(new ImageFilterEffect(std::move(child), std::move(filter)));
}

ImageFilterEffect::ImageFilterEffect(sk_sp<RenderNode> child, sk_sp<ImageFilter> filter)
    // Filters change pixels beyond the child: this node records damage.
    : EffectNode(std::move(child), kOverrideDamage_Trait), fImageFilter(std::move(filter)) {
  this->observeInval(fImageFilter);
}

ImageFilterEffect::~ImageFilterEffect() {
  this->unobserveInval(fImageFilter);
}

SkRect ImageFilterEffect::onRevalidate(InvalidationController* ic, const SkMatrix& ctm) {
  fImageFilter->revalidate(ic, ctm);
  SkRect childBounds = EffectNode::onRevalidate(ic, ctm);
  const sk_sp<SkImageFilter>& filter = fImageFilter->getFilter();
  SkRect bounds = filter ? filter->computeFastBounds(childBounds) : childBounds;
  if (fCropping == Cropping::kContent && !bounds.intersect(childBounds))
    return SkRect::MakeEmpty();
  return bounds;
}

const RenderNode* ImageFilterEffect::onNodeAt(const SkPoint& p) const {
  return EffectNode::onNodeAt(p);
}

void ImageFilterEffect::onRender(SkCanvas* canvas, const RenderContext* ctx) const {
  int count = canvas->getSaveCount();
  const SkRect& childBounds = this->getChild()->bounds();
  if (fCropping == Cropping::kContent) {
    canvas->save();
    canvas->clipRect(childBounds);
  }
  {
    // The layer holds the child's content; the filter may draw beyond it.
    const auto filterContext =
        ScopedRenderContext(canvas, ctx)
            .setFilterIsolation(childBounds, canvas->getTotalMatrix(), fImageFilter->getFilter());
    EffectNode::onRender(canvas, filterContext);
  }
  canvas->restoreToCount(count);
}

}  // namespace sksg
