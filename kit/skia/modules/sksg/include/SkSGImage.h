// Copyright Orvo Studio authors.
#ifndef SkSGImage_DEFINED
#define SkSGImage_DEFINED

// A leaf that draws an image at the origin; bounds are the image's
// (empty without an image).

#include "include/core/SkImage.h"
#include "include/core/SkSamplingOptions.h"
#include "modules/sksg/include/SkSGRenderNode.h"

namespace sksg {

class Image final : public RenderNode {
 public:
  static sk_sp<Image> Make(sk_sp<SkImage> image) {
    return sk_sp<Image>(new Image(std::move(image)));
  }

  SG_ATTRIBUTE(Image, sk_sp<SkImage>, fImage)
  SG_ATTRIBUTE(SamplingOptions, SkSamplingOptions, fSamplingOptions)
  SG_ATTRIBUTE(AntiAlias, bool, fAntiAlias)

 protected:
  void onRender(SkCanvas* canvas, const RenderContext* ctx) const override;
  const RenderNode* onNodeAt(const SkPoint& p) const override;
  SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) override;

 private:
  explicit Image(sk_sp<SkImage> image) : fImage(std::move(image)) {}

  sk_sp<SkImage> fImage;
  SkSamplingOptions fSamplingOptions;
  bool fAntiAlias = true;
};

}  // namespace sksg

#endif  // SkSGImage_DEFINED
