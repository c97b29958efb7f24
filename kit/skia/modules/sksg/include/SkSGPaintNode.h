// Copyright Orvo Studio authors.
#ifndef SkSGPaintNode_DEFINED
#define SkSGPaintNode_DEFINED

// How a Draw colours its geometry: the paint settings shared by every kind
// of paint node (anti-aliasing, opacity, blend mode, stroke), plus what the
// subclass contributes (a colour, a shader).

#include "include/core/SkPaint.h"
#include "modules/sksg/include/SkSGNode.h"

namespace sksg {

class PaintNode : public Node {
 public:
  // The paint (the node must be revalidated).
  SkPaint makePaint() const;

  SG_ATTRIBUTE(AntiAlias, bool, fAntiAlias)
  SG_ATTRIBUTE(Opacity, SkScalar, fOpacity)
  SG_ATTRIBUTE(BlendMode, SkBlendMode, fBlendMode)
  SG_ATTRIBUTE(StrokeWidth, SkScalar, fStrokeWidth)
  SG_ATTRIBUTE(StrokeMiter, SkScalar, fStrokeMiter)
  SG_ATTRIBUTE(Style, SkPaint::Style, fStyle)
  SG_ATTRIBUTE(StrokeJoin, SkPaint::Join, fStrokeJoin)
  SG_ATTRIBUTE(StrokeCap, SkPaint::Cap, fStrokeCap)

 protected:
  PaintNode() : Node(kBubbleDamage_Trait) {}
  virtual void onApplyToPaint(SkPaint* paint) const = 0;
  SkRect onRevalidate(InvalidationController*, const SkMatrix&) override {
    return SkRect::MakeEmpty();
  }

 private:
  SkScalar fOpacity = 1;
  SkScalar fStrokeWidth = 1;
  SkScalar fStrokeMiter = 4;
  bool fAntiAlias = false;
  SkBlendMode fBlendMode = SkBlendMode::kSrcOver;
  SkPaint::Style fStyle = SkPaint::kFill_Style;
  SkPaint::Join fStrokeJoin = SkPaint::kMiter_Join;
  SkPaint::Cap fStrokeCap = SkPaint::kButt_Cap;
};

}  // namespace sksg

#endif  // SkSGPaintNode_DEFINED
