// Copyright Orvo Studio authors.
#ifndef SkImageShader_DEFINED
#define SkImageShader_DEFINED

// Shades with an image: image pixel (i, j) covers [i, i+1) x [j, j+1) of
// the shader's space. Sampling follows SkSamplingOptions (mip levels chosen
// from the device scale); tile modes apply outside the image (or outside
// the subset for the strict form used by drawImageRect). Alpha-only images
// are tinted with the paint colour.

#include "include/core/SkImage.h"
#include "include/core/SkSamplingOptions.h"
#include "src/shaders/SkShaderBase.h"

class SkImageShader final : public SkShaderBase {
 public:
  // Null for a null image.
  static sk_sp<SkShader> Make(sk_sp<SkImage> image,
                              SkTileMode tmx,
                              SkTileMode tmy,
                              const SkSamplingOptions& sampling,
                              const SkMatrix* localMatrix,
                              bool raw);
  // Samples only inside `subset` (image pixels), tiling within it.
  static sk_sp<SkShader> MakeSubset(sk_sp<SkImage> image,
                                    const SkIRect& subset,
                                    SkTileMode tmx,
                                    SkTileMode tmy,
                                    const SkSamplingOptions& sampling,
                                    const SkMatrix* localMatrix);

  SkImageShader(sk_sp<SkImage> image,
                const SkIRect& subset,
                SkTileMode tmx,
                SkTileMode tmy,
                const SkSamplingOptions& sampling,
                bool raw);

  std::unique_ptr<SkShaderContext> makeContext(const SkShaderContextRec& rec) const override;
  bool isOpaque() const override;
  SkImage* onIsAImage(SkMatrix* localMatrix, SkTileMode xy[2]) const override;

 private:
  sk_sp<SkImage> fImage;
  SkIRect fSubset;
  SkTileMode fTileX, fTileY;
  SkSamplingOptions fSampling;
  bool fRaw;
};

#endif  // SkImageShader_DEFINED
