// Copyright Orvo Studio authors.
#include "include/effects/SkImageFilters.h"
#include "src/core/SkBlenderBase.h"
#include "src/effects/imagefilters/SkFilterPixels.h"
#include "src/effects/imagefilters/SkImageFilter_Base.h"

namespace {

// Blends the foreground (second input) onto the background (first input).
class SkBlendImageFilter final : public SkImageFilter_Base {
 public:
  SkBlendImageFilter(sk_sp<SkBlender> blender,
                     sk_sp<SkImageFilter> background,
                     sk_sp<SkImageFilter> foreground,
                     const SkRect* crop)
      : SkImageFilter_Base({std::move(background), std::move(foreground)}, crop),
        fBlender(std::move(blender)) {}

  bool affectsTransparentBlack() const override {
    SkPMColor4f s = {0, 0, 0, 0}, d = {0, 0, 0, 0};
    as_BB(fBlender)->blendSpan(&s, &d, 1);
    return d.fA > 0;
  }

 protected:
  SkFilterResult onFilterImage(const Context& ctx) const override {
    SkFilterResult background = this->filterInput(0, ctx);
    SkFilterResult foreground = this->filterInput(1, ctx);
    SkIRect area = background.bounds();
    area.join(foreground.bounds());
    if (!area.intersect(ctx.fDesiredOutput))
      return SkFilterResult();
    SkFilterResult out = SkFilterResult::Make(area, ctx.fColorSpace);
    sk_sp<SkBlender> src = SkBlender::Mode(SkBlendMode::kSrc);
    if (!background.isEmpty())
      SkFilterComposite(background, out, src.get());
    SkFilterComposite(foreground, out, fBlender.get());
    return out;
  }

 private:
  sk_sp<SkBlender> fBlender;
};

}  // namespace

sk_sp<SkImageFilter> SkImageFilters::Blend(SkBlendMode mode,
                                           sk_sp<SkImageFilter> background,
                                           sk_sp<SkImageFilter> foreground,
                                           const CropRect& cropRect) {
  return Blend(SkBlender::Mode(mode), std::move(background), std::move(foreground), cropRect);
}

sk_sp<SkImageFilter> SkImageFilters::Blend(sk_sp<SkBlender> blender,
                                           sk_sp<SkImageFilter> background,
                                           sk_sp<SkImageFilter> foreground,
                                           const CropRect& cropRect) {
  if (!blender)
    blender = SkBlender::Mode(SkBlendMode::kSrcOver);
  return sk_make_sp<SkBlendImageFilter>(std::move(blender), std::move(background),
                                        std::move(foreground), cropRect);
}
