// Copyright Orvo Studio authors.
#ifndef SkSGScene_DEFINED
#define SkSGScene_DEFINED

// A render tree ready to draw: revalidate() after changes, then render().

#include <memory>

#include "modules/sksg/include/SkSGInvalidationController.h"
#include "modules/sksg/include/SkSGRenderNode.h"

class SkCanvas;

namespace sksg {

class Scene final {
 public:
  static std::unique_ptr<Scene> Make(sk_sp<RenderNode> root);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  void render(SkCanvas* canvas) const;
  void revalidate(InvalidationController* ic = nullptr);
  const RenderNode* nodeAt(const SkPoint& p) const;
  const sk_sp<RenderNode>& root() const { return fRoot; }

 private:
  explicit Scene(sk_sp<RenderNode> root);
  sk_sp<RenderNode> fRoot;
};

}  // namespace sksg

#endif  // SkSGScene_DEFINED
