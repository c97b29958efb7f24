// Copyright Orvo Studio authors.
#include "include/effects/SkImageFilters.h"

// A drop shadow is the input's alpha, coloured, blurred and offset, under
// (or, for the shadow-only form, instead of) the input itself.
namespace {
sk_sp<SkImageFilter> Shadow(SkScalar dx,
                            SkScalar dy,
                            SkScalar sigmaX,
                            SkScalar sigmaY,
                            SkColor color,
                            const sk_sp<SkImageFilter>& input) {
  sk_sp<SkImageFilter> colored =
      SkImageFilters::ColorFilter(SkColorFilters::Blend(color, SkBlendMode::kSrcIn), input);
  sk_sp<SkImageFilter> blurred = SkImageFilters::Blur(sigmaX, sigmaY, colored);
  return SkImageFilters::Offset(dx, dy, blurred);
}
}  // namespace

sk_sp<SkImageFilter> SkImageFilters::DropShadow(SkScalar dx,
                                                SkScalar dy,
                                                SkScalar sigmaX,
                                                SkScalar sigmaY,
                                                SkColor color,
                                                sk_sp<SkImageFilter> input,
                                                const CropRect& cropRect) {
  sk_sp<SkImageFilter> shadow = Shadow(dx, dy, sigmaX, sigmaY, color, input);
  if (!shadow)
    return nullptr;
  return Merge(std::move(shadow), std::move(input), cropRect);
}

sk_sp<SkImageFilter> SkImageFilters::DropShadowOnly(SkScalar dx,
                                                    SkScalar dy,
                                                    SkScalar sigmaX,
                                                    SkScalar sigmaY,
                                                    SkColor color,
                                                    sk_sp<SkImageFilter> input,
                                                    const CropRect& cropRect) {
  sk_sp<SkImageFilter> shadow = Shadow(dx, dy, sigmaX, sigmaY, color, input);
  if (!shadow)
    return nullptr;
  sk_sp<SkImageFilter> only[] = {std::move(shadow)};
  return Merge(only, 1, cropRect);
}
