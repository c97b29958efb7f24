// Copyright Orvo Studio authors.
#include <vector>

#include "include/effects/SkImageFilters.h"
#include "src/core/SkColorFilterBase.h"
#include "src/effects/imagefilters/SkFilterPixels.h"
#include "src/effects/imagefilters/SkImageFilter_Base.h"

namespace {

// Applies a colour filter to every pixel of its input. A filter that tints
// transparency covers the whole requested output, not just the input.
class SkColorFilterImageFilter final : public SkImageFilter_Base {
 public:
  SkColorFilterImageFilter(sk_sp<SkColorFilter> cf, sk_sp<SkImageFilter> input, const SkRect* crop)
      : SkImageFilter_Base({std::move(input)}, crop), fColorFilter(std::move(cf)) {}

  bool affectsTransparentBlack() const override {
    return as_CFB(fColorFilter)->affectsTransparentBlack();
  }
  bool onIsColorFilterNode(SkColorFilter** filterPtr) const override {
    if (filterPtr) {
      fColorFilter->ref();
      *filterPtr = fColorFilter.get();
    }
    return true;
  }

 protected:
  SkFilterResult onFilterImage(const Context& ctx) const override {
    SkFilterResult input = this->filterInput(0, ctx);
    SkIRect area = this->affectsTransparentBlack() ? ctx.fDesiredOutput : input.bounds();
    if (!this->affectsTransparentBlack() && !area.intersect(ctx.fDesiredOutput))
      return SkFilterResult();
    SkFilterResult out = SkFilterResult::Make(area, ctx.fColorSpace);
    if (out.isEmpty())
      return out;
    std::vector<SkPMColor4f> row(static_cast<size_t>(area.width()));
    for (int y = area.fTop; y < area.fBottom; ++y) {
      for (int x = area.fLeft; x < area.fRight; ++x)
        row[static_cast<size_t>(x - area.fLeft)] = input.colorAt(x, y);
      as_CFB(fColorFilter)->filterSpan(row.data(), area.width(), ctx.fColorSpace.get());
      uint32_t* dst = out.writableRow(y);
      for (int i = 0; i < area.width(); ++i)
        dst[i] = SkFilterPack(row[static_cast<size_t>(i)]);
    }
    return out;
  }

 private:
  sk_sp<SkColorFilter> fColorFilter;
};

}  // namespace

sk_sp<SkImageFilter> SkImageFilters::ColorFilter(sk_sp<SkColorFilter> cf,
                                                 sk_sp<SkImageFilter> input,
                                                 const CropRect& cropRect) {
  if (!cf)
    return input;
  return sk_make_sp<SkColorFilterImageFilter>(std::move(cf), std::move(input), cropRect);
}
