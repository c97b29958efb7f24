// Copyright Orvo Studio authors.
#ifndef SkSGEffectNode_DEFINED
#define SkSGEffectNode_DEFINED

// A render node with one child that it draws with some effect applied. The
// base draws, hit-tests and bounds the child unchanged.

#include "modules/sksg/include/SkSGRenderNode.h"

namespace sksg {

class EffectNode : public RenderNode {
 public:
  const sk_sp<RenderNode>& getChild() const { return fChild; }

 protected:
  explicit EffectNode(sk_sp<RenderNode> child, uint32_t invalTraits = 0);
  ~EffectNode() override;

  void onRender(SkCanvas* canvas, const RenderContext* ctx) const override;
  const RenderNode* onNodeAt(const SkPoint& p) const override;
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override;

 private:
  sk_sp<RenderNode> fChild;
};

}  // namespace sksg

#endif  // SkSGEffectNode_DEFINED
