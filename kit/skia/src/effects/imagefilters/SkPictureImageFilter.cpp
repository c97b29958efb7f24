// Copyright Orvo Studio authors.
#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkImageFilters.h"
#include "src/effects/imagefilters/SkImageFilter_Base.h"

namespace {

// Draws a picture or an image into the requested output; no input.
class SkDrawingImageFilter final : public SkImageFilter_Base {
 public:
  using Draw = std::function<void(SkCanvas*)>;
  SkDrawingImageFilter(Draw draw, const SkRect& target)
      : SkImageFilter_Base({}, nullptr), fDraw(std::move(draw)), fTarget(target) {}

  bool affectsTransparentBlack() const override { return true; }
  SkIRect onFilterNodeBounds(const SkIRect& src,
                             const SkMatrix& ctm,
                             MapDirection direction) const override {
    if (direction == kForward_MapDirection)
      return ctm.mapRect(fTarget).roundOut();
    return src;
  }
  SkRect onComputeFastBounds(const SkRect&) const override { return fTarget; }

 protected:
  SkFilterResult onFilterImage(const Context& ctx) const override {
    SkIRect area = ctx.fCTM.mapRect(fTarget).roundOut();
    if (!area.intersect(ctx.fDesiredOutput))
      return SkFilterResult();
    SkFilterResult out = SkFilterResult::Make(area, ctx.fColorSpace);
    sk_sp<SkSurface> surface = SkSurfaces::WrapPixels(out.pixmap());
    if (!surface)
      return SkFilterResult();
    SkCanvas* canvas = surface->getCanvas();
    canvas->translate(static_cast<float>(-area.fLeft), static_cast<float>(-area.fTop));
    canvas->concat(ctx.fCTM);
    canvas->clipRect(fTarget);
    fDraw(canvas);
    return out;
  }

 private:
  Draw fDraw;
  SkRect fTarget;
};

}  // namespace

sk_sp<SkImageFilter> SkImageFilters::Picture(sk_sp<SkPicture> pic, const SkRect& targetRect) {
  if (!pic || !targetRect.isFinite())
    return Empty();
  return sk_make_sp<SkDrawingImageFilter>([pic](SkCanvas* canvas) { canvas->drawPicture(pic); },
                                          targetRect);
}

sk_sp<SkImageFilter> SkImageFilters::Image(sk_sp<SkImage> image,
                                           const SkRect& srcRect,
                                           const SkRect& dstRect,
                                           const SkSamplingOptions& sampling) {
  if (!image || srcRect.isEmpty() || dstRect.isEmpty() || !srcRect.isFinite() ||
      !dstRect.isFinite()) {
    return Empty();
  }
  return sk_make_sp<SkDrawingImageFilter>(
      [image, srcRect, dstRect, sampling](SkCanvas* canvas) {
        canvas->drawImageRect(image.get(), srcRect, dstRect, sampling, nullptr,
                              SkCanvas::kStrict_SrcRectConstraint);
      },
      dstRect);
}
