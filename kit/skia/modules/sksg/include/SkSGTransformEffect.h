// Copyright Orvo Studio authors.
#ifndef SkSGTransformEffect_DEFINED
#define SkSGTransformEffect_DEFINED

// Draws its child through a transform (concatenated to the canvas matrix);
// its bounds are the child's bounds mapped by the transform.

#include "modules/sksg/include/SkSGEffectNode.h"
#include "modules/sksg/include/SkSGMatrix.h"

namespace sksg {

class TransformEffect final : public EffectNode {
 public:
  // Null when either argument is null.
  static sk_sp<TransformEffect> Make(sk_sp<RenderNode> child, sk_sp<Transform> transform) {
    return child && transform
               ? sk_sp<TransformEffect>(new TransformEffect(std::move(child), std::move(transform)))
               : nullptr;
  }
  static sk_sp<TransformEffect> Make(sk_sp<RenderNode> child, const SkMatrix& m) {
    return Make(std::move(child), Matrix<SkMatrix>::Make(m));
  }
  ~TransformEffect() override;

  const sk_sp<Transform>& getTransform() const { return fTransform; }

 protected:
  void onRender(SkCanvas* canvas, const RenderContext* ctx) const override;
  const RenderNode* onNodeAt(const SkPoint& p) const override;
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override;

 private:
  TransformEffect(sk_sp<RenderNode> child, sk_sp<Transform> transform);
  sk_sp<Transform> fTransform;
};

}  // namespace sksg

#endif  // SkSGTransformEffect_DEFINED
