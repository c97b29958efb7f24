// Copyright Orvo Studio authors.
#include <cmath>

#include "include/effects/SkImageFilters.h"
#include "src/effects/imagefilters/SkFilterPixels.h"
#include "src/effects/imagefilters/SkImageFilter_Base.h"

namespace {

// Its input limited to a rectangle; outside it the input tiles (decal:
// nothing).
class SkCropImageFilter final : public SkImageFilter_Base {
 public:
  SkCropImageFilter(const SkRect& rect, SkTileMode tile, sk_sp<SkImageFilter> input)
      : SkImageFilter_Base({std::move(input)}, nullptr), fRect(rect), fTileMode(tile) {}

  SkIRect onFilterNodeBounds(const SkIRect& src,
                             const SkMatrix& ctm,
                             MapDirection direction) const override {
    SkIRect crop = ctm.mapRect(fRect).round();
    if (direction == kReverse_MapDirection)
      return fTileMode == SkTileMode::kDecal
                 ? (SkIRect::Intersects(src, crop) ? crop : SkIRect::MakeEmpty())
                 : crop;
    if (fTileMode != SkTileMode::kDecal)
      return src.makeOutset(1 << 20, 1 << 20);
    SkIRect r = src;
    return r.intersect(crop) ? r : SkIRect::MakeEmpty();
  }
  SkRect onComputeFastBounds(const SkRect& bounds) const override {
    if (fTileMode != SkTileMode::kDecal)
      return SkRect::MakeLTRB(-1e9f, -1e9f, 1e9f, 1e9f);
    SkRect r = bounds;
    return r.intersect(fRect) ? r : SkRect::MakeEmpty();
  }

 protected:
  SkFilterResult onFilterImage(const Context& ctx) const override {
    SkIRect crop = ctx.fCTM.mapRect(fRect).round();
    Context inputContext = ctx;
    inputContext.fDesiredOutput = crop;
    SkFilterResult input = this->filterInput(0, inputContext);
    SkIRect inside = input.bounds();
    if (!inside.intersect(crop))
      return SkFilterResult();
    if (fTileMode == SkTileMode::kDecal)
      return SkCropResult(input, inside);
    SkFilterResult out = SkFilterResult::Make(ctx.fDesiredOutput, ctx.fColorSpace);
    SkIRect area = ctx.fDesiredOutput;
    for (int y = area.fTop; y < area.fBottom; ++y) {
      uint32_t* dst = out.writableRow(y);
      for (int x = area.fLeft; x < area.fRight; ++x) {
        dst[x - area.fLeft] = SkFilterPack(SkFilterFetch(input, x, y, crop, fTileMode));
      }
    }
    return out;
  }
  SkIRect onInputBounds(const SkIRect&, const SkMatrix& ctm) const override {
    return ctm.mapRect(fRect).round();
  }

 private:
  SkRect fRect;
  SkTileMode fTileMode;
};

}  // namespace

sk_sp<SkImageFilter> SkImageFilters::Crop(const SkRect& rect,
                                          SkTileMode tileMode,
                                          sk_sp<SkImageFilter> input) {
  if (!rect.isFinite())
    return nullptr;
  return sk_make_sp<SkCropImageFilter>(rect, tileMode, std::move(input));
}
