// Copyright Orvo Studio authors.
#ifndef SkImageFilters_DEFINED
#define SkImageFilters_DEFINED

// Factories of the image filters. A null input stands for the content being
// filtered; a crop rectangle (local coordinates) limits a filter's output.
// Factories return null for invalid parameters (non-finite values,
// negative sigmas, malformed kernels).

#include <optional>

#include "include/core/SkBlendMode.h"
#include "include/core/SkBlender.h"
#include "include/core/SkColor.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkImage.h"
#include "include/core/SkImageFilter.h"
#include "include/core/SkPicture.h"
#include "include/core/SkRect.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkShader.h"
#include "include/core/SkTileMode.h"

class SK_API SkImageFilters {
 public:
  struct CropRect {
    static constexpr SkRect kNoCropRect = {SK_ScalarNegativeInfinity, SK_ScalarNegativeInfinity,
                                           SK_ScalarInfinity, SK_ScalarInfinity};
    CropRect() : fCropRect(kNoCropRect) {}
    CropRect(const SkIRect& crop) : fCropRect(SkRect::Make(crop)) {}
    CropRect(const SkRect& crop) : fCropRect(crop) {}
    CropRect(const std::optional<SkRect>& crop) : fCropRect(crop ? *crop : kNoCropRect) {}
    CropRect(const SkRect* crop) : fCropRect(crop ? *crop : kNoCropRect) {}
    operator const SkRect*() const { return fCropRect == kNoCropRect ? nullptr : &fCropRect; }
    SkRect fCropRect;
  };

  static sk_sp<SkImageFilter> Blend(SkBlendMode mode,
                                    sk_sp<SkImageFilter> background,
                                    sk_sp<SkImageFilter> foreground = nullptr,
                                    const CropRect& cropRect = {});
  static sk_sp<SkImageFilter> Blend(sk_sp<SkBlender> blender,
                                    sk_sp<SkImageFilter> background,
                                    sk_sp<SkImageFilter> foreground = nullptr,
                                    const CropRect& cropRect = {});
  // Gaussian blur (sigmas in local units); `tileMode` says what the input
  // shows beyond its bounds.
  static sk_sp<SkImageFilter> Blur(SkScalar sigmaX,
                                   SkScalar sigmaY,
                                   SkTileMode tileMode,
                                   sk_sp<SkImageFilter> input,
                                   const CropRect& cropRect = {});
  static sk_sp<SkImageFilter> Blur(SkScalar sigmaX,
                                   SkScalar sigmaY,
                                   sk_sp<SkImageFilter> input,
                                   const CropRect& cropRect = {}) {
    return Blur(sigmaX, sigmaY, SkTileMode::kDecal, std::move(input), cropRect);
  }
  static sk_sp<SkImageFilter> ColorFilter(sk_sp<SkColorFilter> cf,
                                          sk_sp<SkImageFilter> input,
                                          const CropRect& cropRect = {});
  // `outer` applied to the result of `inner`.
  static sk_sp<SkImageFilter> Compose(sk_sp<SkImageFilter> outer, sk_sp<SkImageFilter> inner);
  static sk_sp<SkImageFilter> Crop(const SkRect& rect,
                                   SkTileMode tileMode,
                                   sk_sp<SkImageFilter> input);
  static sk_sp<SkImageFilter> Crop(const SkRect& rect, sk_sp<SkImageFilter> input) {
    return Crop(rect, SkTileMode::kDecal, std::move(input));
  }
  static sk_sp<SkImageFilter> DropShadow(SkScalar dx,
                                         SkScalar dy,
                                         SkScalar sigmaX,
                                         SkScalar sigmaY,
                                         SkColor color,
                                         sk_sp<SkImageFilter> input,
                                         const CropRect& cropRect = {});
  static sk_sp<SkImageFilter> DropShadowOnly(SkScalar dx,
                                             SkScalar dy,
                                             SkScalar sigmaX,
                                             SkScalar sigmaY,
                                             SkColor color,
                                             sk_sp<SkImageFilter> input,
                                             const CropRect& cropRect = {});
  static sk_sp<SkImageFilter> Empty();
  static sk_sp<SkImageFilter> Image(sk_sp<SkImage> image,
                                    const SkRect& srcRect,
                                    const SkRect& dstRect,
                                    const SkSamplingOptions& sampling);
  static sk_sp<SkImageFilter> Image(sk_sp<SkImage> image, const SkSamplingOptions& sampling) {
    if (!image)
      return nullptr;
    SkRect r = SkRect::Make(image->bounds());
    return Image(std::move(image), r, r, sampling);
  }
  // out(x, y) = gain * sum k(i, j) in(x - offset.x + i, y - offset.y + j) + bias.
  static sk_sp<SkImageFilter> MatrixConvolution(const SkISize& kernelSize,
                                                const SkScalar kernel[],
                                                SkScalar gain,
                                                SkScalar bias,
                                                const SkIPoint& kernelOffset,
                                                SkTileMode tileMode,
                                                bool convolveAlpha,
                                                sk_sp<SkImageFilter> input,
                                                const CropRect& cropRect = {});
  // The input transformed by `matrix` (in local coordinates).
  static sk_sp<SkImageFilter> MatrixTransform(const SkMatrix& matrix,
                                              const SkSamplingOptions& sampling,
                                              sk_sp<SkImageFilter> input);
  static sk_sp<SkImageFilter> Merge(sk_sp<SkImageFilter>* const filters,
                                    int count,
                                    const CropRect& cropRect = {});
  static sk_sp<SkImageFilter> Merge(sk_sp<SkImageFilter> first,
                                    sk_sp<SkImageFilter> second,
                                    const CropRect& cropRect = {}) {
    sk_sp<SkImageFilter> array[] = {std::move(first), std::move(second)};
    return Merge(array, 2, cropRect);
  }
  static sk_sp<SkImageFilter> Offset(SkScalar dx,
                                     SkScalar dy,
                                     sk_sp<SkImageFilter> input,
                                     const CropRect& cropRect = {});
  static sk_sp<SkImageFilter> Picture(sk_sp<SkPicture> pic, const SkRect& targetRect);
  enum class Dither : bool { kNo = false, kYes = true };
  // The shader everywhere (within the crop).
  static sk_sp<SkImageFilter> Shader(sk_sp<SkShader> shader, const CropRect& cropRect = {}) {
    return Shader(std::move(shader), Dither::kNo, cropRect);
  }
  static sk_sp<SkImageFilter> Shader(sk_sp<SkShader> shader,
                                     Dither dither,
                                     const CropRect& cropRect = {});

 private:
  SkImageFilters() = delete;
};

#endif  // SkImageFilters_DEFINED
