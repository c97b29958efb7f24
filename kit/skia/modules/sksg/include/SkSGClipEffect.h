// Copyright Orvo Studio authors.
#ifndef SkSGClipEffect_DEFINED
#define SkSGClipEffect_DEFINED

// Draws its child clipped to a geometry. When the geometry surely contains
// the child (and clipping is not forced) the clip is skipped.

#include "modules/sksg/include/SkSGEffectNode.h"
#include "modules/sksg/include/SkSGGeometryNode.h"

namespace sksg {

class ClipEffect final : public EffectNode {
 public:
  static sk_sp<ClipEffect> Make(sk_sp<RenderNode> child,
                                sk_sp<GeometryNode> clip,
                                bool antiAlias = false,
                                bool forceClip = false) {
    return child && clip ? sk_sp<ClipEffect>(new ClipEffect(std::move(child), std::move(clip),
                                                            antiAlias, forceClip))
                         : nullptr;
  }
  ~ClipEffect() override;

 protected:
  void onRender(SkCanvas* canvas, const RenderContext* ctx) const override;
  const RenderNode* onNodeAt(const SkPoint& p) const override;
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override;

 private:
  ClipEffect(sk_sp<RenderNode> child, sk_sp<GeometryNode> clip, bool antiAlias, bool forceClip);

  sk_sp<GeometryNode> fClipNode;
  const bool fAntiAlias;
  const bool fForceClip;
  bool fNoop = false;
};

}  // namespace sksg

#endif  // SkSGClipEffect_DEFINED
