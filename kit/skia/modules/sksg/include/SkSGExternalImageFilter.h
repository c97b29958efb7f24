// Copyright Orvo Studio authors.
#ifndef SkSGExternalImageFilter_DEFINED
#define SkSGExternalImageFilter_DEFINED

// An image filter node holding a ready SkImageFilter.

#include "modules/sksg/include/SkSGImageFilter.h"

namespace sksg {

class ExternalImageFilter final : public ImageFilter {
 public:
  static sk_sp<ExternalImageFilter> Make() {
    return sk_sp<ExternalImageFilter>(new ExternalImageFilter());
  }
  SG_ATTRIBUTE(ImageFilter, sk_sp<SkImageFilter>, fImageFilter)

 protected:
  sk_sp<SkImageFilter> onRevalidateFilter() override { return fImageFilter; }

 private:
  ExternalImageFilter() = default;
  sk_sp<SkImageFilter> fImageFilter;
};

}  // namespace sksg

#endif  // SkSGExternalImageFilter_DEFINED
