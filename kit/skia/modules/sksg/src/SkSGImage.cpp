// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGImage.h"

#include "include/core/SkCanvas.h"

namespace sksg {

void Image::onRender(SkCanvas* canvas, const RenderContext* ctx) const {
  if (!fImage)
    return;
  SkPaint paint;
  paint.setAntiAlias(fAntiAlias);
  if (ctx)
    ctx->modulatePaint(canvas->getTotalMatrix(), &paint);
  if (paint.getShader()) {
    // A context shader or mask replaces the image's colours: draw the image
    // bounds with the paint, the image's alpha carried by a mask shader.
    SkPaint imagePaint = paint;
    imagePaint.setShader(SkShaders::Blend(
        SkBlendMode::kDstIn, paint.refShader(),
        fImage->makeShader(SkTileMode::kDecal, SkTileMode::kDecal, fSamplingOptions)));
    canvas->drawRect(SkRect::Make(fImage->bounds()), imagePaint);
    return;
  }
  canvas->drawImage(fImage.get(), 0, 0, fSamplingOptions, &paint);
}

const RenderNode* Image::onNodeAt(const SkPoint& p) const {
  return fImage && SkRect::Make(fImage->bounds()).contains(p.fX, p.fY) ? this : nullptr;
}

SkRect Image::onRevalidate(InvalidationController*, const SkMatrix&) {
  return fImage ? SkRect::Make(fImage->bounds()) : SkRect::MakeEmpty();
}

}  // namespace sksg
