// Copyright Orvo Studio authors.
#ifndef SKIASG_DEFERRED_NODE_H_
#define SKIASG_DEFERRED_NODE_H_

// The base of every effect that needs the drawn content's bounds or a shader:
// it keeps a copy of its effect's parameters and, on request, wraps a render
// node in the nodes that apply the effect. It is never put into a render tree
// itself (it draws nothing and is never hit).
//
// Threading: made on the thread that renders the scene graph; createNode()
// runs there too.

#include "include/core/SkRefCnt.h"
#include "modules/sksg/include/SkSGRenderNode.h"

namespace SkiaSG {

class DeferredNode : public sksg::CustomRenderNode {
 public:
  // The node that draws `child` with the effect applied (possibly `child`
  // itself). Each call builds new nodes.
  virtual sk_sp<sksg::RenderNode> createNode(sk_sp<sksg::RenderNode> child) = 0;

 protected:
  DeferredNode();
  ~DeferredNode() override;

  SkRect onRevalidate(sksg::InvalidationController* ic, const SkMatrix& ctm) override;
  void onRender(SkCanvas* canvas, const RenderContext* context) const override;
  const RenderNode* onNodeAt(const SkPoint& point) const override;
};

}  // namespace SkiaSG

#endif  // SKIASG_DEFERRED_NODE_H_
