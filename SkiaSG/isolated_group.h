// Copyright Orvo Studio authors.
#ifndef SKIASG_ISOLATED_GROUP_H_
#define SKIASG_ISOLATED_GROUP_H_

// Draws its child into a layer of its own whenever the enclosing render
// context has something to apply (opacity, colour filter, mask, blender), and
// applies it to the layer as a whole. A blend mode over content that blends
// by itself (a nested layer with its own blend mode) thus blends the composed
// content, instead of being replaced by the inner blend mode leaf by leaf.
//
// Threading: the thread that revalidates and renders the render tree.

#include "include/core/SkRefCnt.h"
#include "modules/sksg/include/SkSGRenderNode.h"

namespace SkiaSG {

class IsolatedGroup final : public sksg::CustomRenderNode {
 public:
  explicit IsolatedGroup(sk_sp<sksg::RenderNode> child);
  ~IsolatedGroup() override;

 protected:
  SkRect onRevalidate(sksg::InvalidationController* ic, const SkMatrix& ctm) override;
  void onRender(SkCanvas* canvas, const RenderContext* context) const override;
  const RenderNode* onNodeAt(const SkPoint& point) const override;
};

}  // namespace SkiaSG

#endif  // SKIASG_ISOLATED_GROUP_H_
