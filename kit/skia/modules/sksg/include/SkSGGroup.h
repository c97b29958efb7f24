// Copyright Orvo Studio authors.
#ifndef SkSGGroup_DEFINED
#define SkSGGroup_DEFINED

// An ordered list of render nodes, drawn first to last (later ones on top).
// When enclosing effects need isolation and children overlap, the group
// draws them into one layer so that group opacity does not double-blend.

#include <vector>

#include "modules/sksg/include/SkSGRenderNode.h"

namespace sksg {

class Group : public RenderNode {
 public:
  static sk_sp<Group> Make() { return sk_sp<Group>(new Group(std::vector<sk_sp<RenderNode>>())); }
  static sk_sp<Group> Make(std::vector<sk_sp<RenderNode>> children) {
    return sk_sp<Group>(new Group(std::move(children)));
  }

  void addChild(sk_sp<RenderNode> child);
  void removeChild(const sk_sp<RenderNode>& child);
  size_t size() const { return fChildren.size(); }
  bool empty() const { return fChildren.empty(); }
  void clear();
  const std::vector<sk_sp<RenderNode>>& children() const { return fChildren; }

 protected:
  explicit Group(std::vector<sk_sp<RenderNode>> children);
  ~Group() override;

  void onRender(SkCanvas* canvas, const RenderContext* ctx) const override;
  const RenderNode* onNodeAt(const SkPoint& point) const override;
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override;

 private:
  std::vector<sk_sp<RenderNode>> fChildren;
  bool fRequiresIsolation = true;
};

}  // namespace sksg

#endif  // SkSGGroup_DEFINED
