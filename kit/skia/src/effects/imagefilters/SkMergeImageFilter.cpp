// Copyright Orvo Studio authors.
#include "include/effects/SkImageFilters.h"
#include "src/effects/imagefilters/SkFilterPixels.h"
#include "src/effects/imagefilters/SkImageFilter_Base.h"

namespace {

// Draws its inputs over one another (source-over), the first at the bottom.
class SkMergeImageFilter final : public SkImageFilter_Base {
 public:
  SkMergeImageFilter(std::vector<sk_sp<SkImageFilter>> inputs, const SkRect* crop)
      : SkImageFilter_Base(std::move(inputs), crop) {}

 protected:
  SkFilterResult onFilterImage(const Context& ctx) const override {
    std::vector<SkFilterResult> results;
    SkIRect area = SkIRect::MakeEmpty();
    for (int i = 0; i < this->inputCount(); ++i) {
      results.push_back(this->filterInput(i, ctx));
      area.join(results.back().bounds());
    }
    if (!area.intersect(ctx.fDesiredOutput))
      return SkFilterResult();
    SkFilterResult out = SkFilterResult::Make(area, ctx.fColorSpace);
    sk_sp<SkBlender> srcOver = SkBlender::Mode(SkBlendMode::kSrcOver);
    for (const SkFilterResult& r : results) {
      if (!r.isEmpty())
        SkFilterComposite(r, out, srcOver.get());
    }
    return out;
  }
};

}  // namespace

sk_sp<SkImageFilter> SkImageFilters::Merge(sk_sp<SkImageFilter>* const filters,
                                           int count,
                                           const CropRect& cropRect) {
  if (count < 0)
    return nullptr;
  std::vector<sk_sp<SkImageFilter>> inputs(filters, filters + count);
  return sk_make_sp<SkMergeImageFilter>(std::move(inputs), cropRect);
}
