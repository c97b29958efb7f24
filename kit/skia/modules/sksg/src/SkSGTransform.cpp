// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGTransform.h"

#include "include/core/SkCanvas.h"

namespace sksg {

namespace {

class Concat final : public Transform {
 public:
  Concat(sk_sp<Transform> a, sk_sp<Transform> b) : fA(std::move(a)), fB(std::move(b)) {
    this->observeInval(fA);
    this->observeInval(fB);
  }
  ~Concat() override {
    this->unobserveInval(fA);
    this->unobserveInval(fB);
  }
  bool is44() const override { return fA->is44() || fB->is44(); }
  SkMatrix asMatrix() const override { return SkMatrix::Concat(fA->asMatrix(), fB->asMatrix()); }
  SkM44 asM44() const override { return SkM44(fA->asM44(), fB->asM44()); }

 protected:
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override {
    fA->revalidate(ic, ctm);
    fB->revalidate(ic, ctm);
    return SkRect::MakeEmpty();
  }

 private:
  sk_sp<Transform> fA, fB;
};

class Inverse final : public Transform {
 public:
  explicit Inverse(sk_sp<Transform> t) : fT(std::move(t)) { this->observeInval(fT); }
  ~Inverse() override { this->unobserveInval(fT); }
  bool is44() const override { return fT->is44(); }
  SkMatrix asMatrix() const override {
    SkMatrix inverse;
    return fT->asMatrix().invert(&inverse) ? inverse : SkMatrix::I();
  }
  SkM44 asM44() const override {
    SkM44 inverse;
    return fT->asM44().invert(&inverse) ? inverse : SkM44();
  }

 protected:
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override {
    fT->revalidate(ic, ctm);
    return SkRect::MakeEmpty();
  }

 private:
  sk_sp<Transform> fT;
};

}  // namespace

sk_sp<Transform> Transform::MakeConcat(sk_sp<Transform> a, sk_sp<Transform> b) {
  if (!a)
    return b;
  if (!b)
    return a;
  return sk_make_sp<Concat>(std::move(a), std::move(b));
}

sk_sp<Transform> Transform::MakeInverse(sk_sp<Transform> t) {
  return t ? sk_make_sp<Inverse>(std::move(t)) : nullptr;
}

TransformEffect::TransformEffect(sk_sp<RenderNode> child, sk_sp<Transform> transform)
    : EffectNode(std::move(child)), fTransform(std::move(transform)) {
  this->observeInval(fTransform);
}

TransformEffect::~TransformEffect() {
  this->unobserveInval(fTransform);
}

void TransformEffect::onRender(SkCanvas* canvas, const RenderContext* ctx) const {
  SkM44 m = fTransform->asM44();
  int count = canvas->save();
  canvas->concat(m);
  EffectNode::onRender(canvas, ctx);
  canvas->restoreToCount(count);
}

const RenderNode* TransformEffect::onNodeAt(const SkPoint& p) const {
  SkMatrix inverse;
  if (!fTransform->asMatrix().invert(&inverse))
    return nullptr;
  return EffectNode::onNodeAt(inverse.mapPoint(p));
}

SkRect TransformEffect::onRevalidate(InvalidationController* ic, const SkMatrix& ctm) {
  fTransform->revalidate(nullptr, SkMatrix::I());
  SkMatrix m = fTransform->asMatrix();
  SkRect childBounds = EffectNode::onRevalidate(ic, SkMatrix::Concat(ctm, m));
  return m.mapRect(childBounds);
}

}  // namespace sksg
