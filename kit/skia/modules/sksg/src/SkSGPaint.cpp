// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGPaint.h"

#include <algorithm>

namespace sksg {

SkPaint PaintNode::makePaint() const {
  SkPaint paint;
  paint.setAntiAlias(fAntiAlias);
  paint.setBlendMode(fBlendMode);
  paint.setStyle(fStyle);
  paint.setStrokeWidth(fStrokeWidth);
  paint.setStrokeMiter(fStrokeMiter);
  paint.setStrokeJoin(fStrokeJoin);
  paint.setStrokeCap(fStrokeCap);
  this->onApplyToPaint(&paint);
  // Opacity scales whatever alpha the subclass set.
  paint.setAlphaf(paint.getAlphaf() * std::clamp(fOpacity, 0.0f, 1.0f));
  return paint;
}

SkRect Shader::onRevalidate(InvalidationController*, const SkMatrix&) {
  fShader = this->onRevalidateShader();
  return SkRect::MakeEmpty();
}

sk_sp<ShaderPaint> ShaderPaint::Make(sk_sp<Shader> shader) {
  return shader ? sk_sp<ShaderPaint>(new ShaderPaint(std::move(shader))) : nullptr;
}

ShaderPaint::ShaderPaint(sk_sp<Shader> shader) : fShader(std::move(shader)) {
  this->observeInval(fShader);
}

ShaderPaint::~ShaderPaint() {
  this->unobserveInval(fShader);
}

SkRect ShaderPaint::onRevalidate(InvalidationController* ic, const SkMatrix& ctm) {
  fShader->revalidate(ic, ctm);
  return SkRect::MakeEmpty();
}

void ShaderPaint::onApplyToPaint(SkPaint* paint) const {
  paint->setShader(fShader->getShader());
}

}  // namespace sksg
