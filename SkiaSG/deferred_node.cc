// Copyright Orvo Studio authors.
#include "SkiaSG/deferred_node.h"

namespace SkiaSG {

DeferredNode::DeferredNode() : CustomRenderNode({}) {}

DeferredNode::~DeferredNode() = default;

SkRect DeferredNode::onRevalidate(sksg::InvalidationController*, const SkMatrix&) {
  return SkRect::MakeEmpty();
}

void DeferredNode::onRender(SkCanvas*, const RenderContext*) const {}

const sksg::RenderNode* DeferredNode::onNodeAt(const SkPoint&) const {
  return nullptr;
}

}  // namespace SkiaSG
