// Copyright Orvo Studio authors.
#include "SkiaSG/isolated_group.h"

#include "include/core/SkCanvas.h"

namespace SkiaSG {

IsolatedGroup::IsolatedGroup(sk_sp<sksg::RenderNode> child)
    : CustomRenderNode({std::move(child)}) {}

IsolatedGroup::~IsolatedGroup() = default;

SkRect IsolatedGroup::onRevalidate(sksg::InvalidationController* ic, const SkMatrix& ctm) {
  return children().front()->revalidate(ic, ctm);
}

void IsolatedGroup::onRender(SkCanvas* canvas, const RenderContext* context) const {
  const auto local = ScopedRenderContext(canvas, context)
                         .setIsolation(bounds(), canvas->getTotalMatrix(), /*doIsolate=*/true);
  children().front()->render(canvas, local);
}

const sksg::RenderNode* IsolatedGroup::onNodeAt(const SkPoint& point) const {
  return children().front()->nodeAt(point);
}

}  // namespace SkiaSG
