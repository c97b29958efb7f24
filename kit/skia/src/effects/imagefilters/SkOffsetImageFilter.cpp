// Copyright Orvo Studio authors.
#include <cmath>
#include <cstring>

#include "include/effects/SkImageFilters.h"
#include "src/effects/imagefilters/SkFilterPixels.h"
#include "src/effects/imagefilters/SkImageFilter_Base.h"
#include "src/shaders/SkImageSampler.h"

namespace {

// Moves its input by (dx, dy) local units: whole device pixels are copied,
// fractional offsets resampled bilinearly (so the output never leaves the
// moved bounds rounded outwards).
class SkOffsetImageFilter final : public SkImageFilter_Base {
 public:
  SkOffsetImageFilter(SkVector offset, sk_sp<SkImageFilter> input, const SkRect* crop)
      : SkImageFilter_Base({std::move(input)}, crop), fOffset(offset) {}

  SkIRect onFilterNodeBounds(const SkIRect& src,
                             const SkMatrix& ctm,
                             MapDirection direction) const override {
    SkVector d = ctm.mapVector(fOffset.fX, fOffset.fY);
    if (direction == kReverse_MapDirection)
      d = -d;
    return SkRect::Make(src).makeOffset(d).roundOut();
  }
  // A pixel of slack: content that is not pixel-aligned spreads into the
  // next pixel when moved by a fraction.
  SkRect onComputeFastBounds(const SkRect& bounds) const override {
    return bounds.makeOffset(fOffset).makeOutset(1, 1);
  }

 protected:
  SkIRect onInputBounds(const SkIRect& desired, const SkMatrix& ctm) const override {
    return this->onFilterNodeBounds(desired, ctm, kReverse_MapDirection);
  }
  SkFilterResult onFilterImage(const Context& ctx) const override {
    SkFilterResult input = this->filterInput(0, ctx);
    if (input.isEmpty())
      return input;
    SkVector d = ctx.fCTM.mapVector(fOffset.fX, fOffset.fY);
    SkIPoint whole = {static_cast<int32_t>(std::lround(d.fX)),
                      static_cast<int32_t>(std::lround(d.fY))};
    SkIRect in = input.bounds();
    if (std::fabs(d.fX - whole.fX) < 1e-3f && std::fabs(d.fY - whole.fY) < 1e-3f) {
      SkFilterResult out =
          SkFilterResult::Make(in.makeOffset(whole), input.pixmap().refColorSpace());
      for (int y = in.fTop; y < in.fBottom; ++y) {
        std::memcpy(out.writableRow(y + whole.fY), input.row(y),
                    static_cast<size_t>(in.width()) * 4);
      }
      return out;
    }
    SkIRect area = SkRect::Make(in).makeOffset(d).roundOut();
    if (!area.intersect(ctx.fDesiredOutput))
      return SkFilterResult();
    SkFilterResult out = SkFilterResult::Make(area, ctx.fColorSpace);
    SkImageSampler sampler(input.pixmap(), SkTileMode::kDecal, SkTileMode::kDecal,
                           SkFilterMode::kLinear, false, {},
                           /*raw=*/true);
    for (int y = area.fTop; y < area.fBottom; ++y) {
      uint32_t* dst = out.writableRow(y);
      for (int x = area.fLeft; x < area.fRight; ++x) {
        dst[x - area.fLeft] =
            SkFilterPack(sampler.sample(x + 0.5f - d.fX - in.fLeft, y + 0.5f - d.fY - in.fTop));
      }
    }
    return out;
  }

 private:
  SkVector fOffset;
};

}  // namespace

sk_sp<SkImageFilter> SkImageFilters::Offset(SkScalar dx,
                                            SkScalar dy,
                                            sk_sp<SkImageFilter> input,
                                            const CropRect& cropRect) {
  if (!std::isfinite(dx) || !std::isfinite(dy))
    return nullptr;
  return sk_make_sp<SkOffsetImageFilter>(SkVector{dx, dy}, std::move(input), cropRect);
}
