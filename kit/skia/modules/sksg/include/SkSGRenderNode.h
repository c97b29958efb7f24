// Copyright Orvo Studio authors.
#ifndef SkSGRenderNode_DEFINED
#define SkSGRenderNode_DEFINED

// A node that draws. Rendering passes a RenderContext down the tree: the
// opacity, colour filter, shader, mask shader and blender of enclosing
// effects, applied by the leaves to their paints (modulatePaint) or, where
// a group's children overlap, through one isolation layer.

#include "include/core/SkBlender.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkShader.h"
#include "modules/sksg/include/SkSGNode.h"

class SkCanvas;
class SkPaint;

namespace sksg {

class RenderNode : public Node {
 public:
  struct RenderContext;

  // Draws the node (which must be revalidated); nothing when hidden or
  // when its bounds are empty.
  void render(SkCanvas* canvas, const RenderContext* ctx = nullptr) const;
  // The topmost leaf at a point of local space, or null.
  const RenderNode* nodeAt(const SkPoint& point) const;
  bool isVisible() const { return !(fNodeFlags & kInvisible_Flag); }
  void setVisible(bool visible);

  struct RenderContext {
    sk_sp<SkColorFilter> fColorFilter;
    sk_sp<SkShader> fShader;
    sk_sp<SkShader> fMaskShader;
    sk_sp<SkBlender> fBlender;
    SkMatrix fShaderCTM = SkMatrix::I();
    SkMatrix fMaskCTM = SkMatrix::I();
    float fOpacity = 1;

    // True when the effects cannot be applied leaf by leaf without changing
    // the result where leaves overlap.
    bool requiresIsolation() const;
    // Applies the context to a paint drawn under `ctm`; a layer paint does
    // not take the mask shader (the layer applies it on restore).
    void modulatePaint(const SkMatrix& ctm, SkPaint* paint, bool isLayerPaint = false) const;
  };

  // Builds a derived context for a subtree and restores the canvas (and
  // applies a pending mask) when it goes out of scope.
  class ScopedRenderContext final {
   public:
    ScopedRenderContext(SkCanvas* canvas, const RenderContext* ctx);
    ~ScopedRenderContext();
    ScopedRenderContext(ScopedRenderContext&& that);
    ScopedRenderContext& operator=(ScopedRenderContext&&) = delete;
    ScopedRenderContext(const ScopedRenderContext&) = delete;

    operator const RenderContext*() const { return &fCtx; }
    const RenderContext* operator->() const { return &fCtx; }

    ScopedRenderContext&& modulateOpacity(float opacity);
    ScopedRenderContext&& modulateColorFilter(sk_sp<SkColorFilter> filter);
    ScopedRenderContext&& modulateShader(sk_sp<SkShader> shader, const SkMatrix& shaderCTM);
    ScopedRenderContext&& modulateMaskShader(sk_sp<SkShader> maskShader, const SkMatrix& maskCTM);
    ScopedRenderContext&& modulateBlender(sk_sp<SkBlender> blender);
    // Draws the subtree into a layer (bounds in local space) when the
    // context requires it and `doIsolate` is set.
    ScopedRenderContext&& setIsolation(const SkRect& bounds, const SkMatrix& ctm, bool doIsolate);
    // Draws the subtree into a layer filtered by `filter` (null: nothing).
    ScopedRenderContext&& setFilterIsolation(const SkRect& bounds,
                                             const SkMatrix& ctm,
                                             sk_sp<SkImageFilter> filter);

   private:
    SkCanvas* fCanvas;
    RenderContext fCtx;
    int fRestoreCount;
    sk_sp<SkShader> fPendingMask;  // applied on restore (kDstIn)
    SkMatrix fPendingMaskCTM;
  };

 protected:
  explicit RenderNode(uint32_t invalTraits = 0) : Node(invalTraits) {}

  virtual void onRender(SkCanvas* canvas, const RenderContext* ctx) const = 0;
  virtual const RenderNode* onNodeAt(const SkPoint& point) const = 0;

 private:
  static constexpr uint32_t kInvisible_Flag = 1;
};

using RenderContext = RenderNode::RenderContext;

// A render node with any number of children that it draws itself.
class CustomRenderNode : public RenderNode {
 protected:
  explicit CustomRenderNode(std::vector<sk_sp<RenderNode>>&& children);
  ~CustomRenderNode() override;

  const std::vector<sk_sp<RenderNode>>& children() const { return fChildren; }
  bool hasChildrenInval() const;

 private:
  std::vector<sk_sp<RenderNode>> fChildren;
};

}  // namespace sksg

#endif  // SkSGRenderNode_DEFINED
