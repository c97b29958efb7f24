// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGGroup.h"

#include <algorithm>

#include "include/core/SkCanvas.h"

namespace sksg {

Group::Group(std::vector<sk_sp<RenderNode>> children) : fChildren(std::move(children)) {
  for (const auto& child : fChildren)
    this->observeInval(child);
}

Group::~Group() {
  for (const auto& child : fChildren)
    this->unobserveInval(child);
}

void Group::clear() {
  for (const auto& child : fChildren)
    this->unobserveInval(child);
  fChildren.clear();
  this->invalidate();
}

void Group::addChild(sk_sp<RenderNode> child) {
  // A child appears once per group.
  if (std::find(fChildren.begin(), fChildren.end(), child) != fChildren.end())
    return;
  this->observeInval(child);
  fChildren.push_back(std::move(child));
  this->invalidate();
}

void Group::removeChild(const sk_sp<RenderNode>& child) {
  auto it = std::find(fChildren.begin(), fChildren.end(), child);
  if (it == fChildren.end())
    return;
  this->unobserveInval(*it);
  fChildren.erase(it);
  this->invalidate();
}

void Group::onRender(SkCanvas* canvas, const RenderContext* ctx) const {
  const auto local =
      ScopedRenderContext(canvas, ctx)
          .setIsolation(this->bounds(), canvas->getTotalMatrix(), fRequiresIsolation);
  for (const auto& child : fChildren)
    child->render(canvas, local);
}

const RenderNode* Group::onNodeAt(const SkPoint& p) const {
  for (auto it = fChildren.crbegin(); it != fChildren.crend(); ++it) {
    if (const RenderNode* node = (*it)->nodeAt(p))
      return node;
  }
  return nullptr;
}

SkRect Group::onRevalidate(InvalidationController* ic, const SkMatrix& ctm) {
  fRequiresIsolation = false;
  SkRect bounds = SkRect::MakeEmpty();
  for (size_t i = 0; i < fChildren.size(); ++i) {
    const SkRect& childBounds = fChildren[i]->revalidate(ic, ctm);
    // Overlapping children need a layer for group effects.
    if (!fRequiresIsolation && i > 0 && childBounds.intersects(bounds))
      fRequiresIsolation = true;
    bounds.join(childBounds);
  }
  return bounds;
}

}  // namespace sksg
