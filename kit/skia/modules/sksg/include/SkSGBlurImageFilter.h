// Copyright Orvo Studio authors.
#ifndef SkSGBlurImageFilter_DEFINED
#define SkSGBlurImageFilter_DEFINED

// A Gaussian blur of the content (sigmas in local units).

#include "include/core/SkTileMode.h"
#include "modules/sksg/include/SkSGImageFilter.h"

namespace sksg {

class BlurImageFilter final : public ImageFilter {
 public:
  static sk_sp<BlurImageFilter> Make() { return sk_sp<BlurImageFilter>(new BlurImageFilter()); }
  SG_ATTRIBUTE(Sigma, SkVector, fSigma)
  SG_ATTRIBUTE(TileMode, SkTileMode, fTileMode)

 protected:
  sk_sp<SkImageFilter> onRevalidateFilter() override;

 private:
  BlurImageFilter() = default;
  SkVector fSigma = {0, 0};
  SkTileMode fTileMode = SkTileMode::kDecal;
};

}  // namespace sksg

#endif  // SkSGBlurImageFilter_DEFINED
