// Copyright Orvo Studio authors.
// Images made from pictures and from encoded bytes. Both are produced at
// once rather than on first draw: the result is the same, only earlier.

#include <QByteArray>
#include <QColorSpace>
#include <QImage>

#include "include/core/SkCanvas.h"
#include "include/core/SkData.h"
#include "include/core/SkImage.h"
#include "include/core/SkPicture.h"
#include "include/core/SkSurface.h"
#include "modules/skcms/skcms.h"

namespace {

// The colour space an encoded image declares; untagged images are sRGB.
sk_sp<SkColorSpace> ColorSpaceOf(const QImage& image) {
  if (!image.colorSpace().isValid())
    return SkColorSpace::MakeSRGB();
  QByteArray icc = image.colorSpace().iccProfile();
  skcms_ICCProfile profile;
  if (icc.isEmpty() || !skcms_Parse(icc.constData(), static_cast<size_t>(icc.size()), &profile)) {
    return SkColorSpace::MakeSRGB();
  }
  sk_sp<SkColorSpace> space = SkColorSpace::Make(profile);
  return space ? space : SkColorSpace::MakeSRGB();
}

}  // namespace

namespace SkImages {

sk_sp<SkImage> DeferredFromPicture(sk_sp<SkPicture> picture,
                                   const SkISize& dimensions,
                                   const SkMatrix* matrix,
                                   const SkPaint* paint,
                                   BitDepth bitDepth,
                                   sk_sp<SkColorSpace> colorSpace) {
  if (!picture || dimensions.isEmpty())
    return nullptr;
  SkColorType ct = bitDepth == BitDepth::kF16 ? kRGBA_F16_SkColorType : kN32_SkColorType;
  sk_sp<SkSurface> surface = SkSurfaces::Raster(
      SkImageInfo::Make(dimensions, ct, kPremul_SkAlphaType, std::move(colorSpace)));
  if (!surface)
    return nullptr;
  surface->getCanvas()->drawPicture(picture.get(), matrix, paint);
  return surface->makeImageSnapshot();
}

sk_sp<SkImage> DeferredFromEncodedData(sk_sp<SkData> encoded,
                                       std::optional<SkAlphaType> alphaType) {
  if (!encoded || encoded->isEmpty())
    return nullptr;
  QImage decoded = QImage::fromData(encoded->bytes(), static_cast<int>(encoded->size()));
  if (decoded.isNull())
    return nullptr;
  sk_sp<SkColorSpace> colorSpace = ColorSpaceOf(decoded);
  SkAlphaType at;
  if (!decoded.hasAlphaChannel()) {
    at = kOpaque_SkAlphaType;
    decoded = decoded.convertToFormat(QImage::Format_RGBX8888);
  } else if (alphaType == kUnpremul_SkAlphaType) {
    at = kUnpremul_SkAlphaType;
    decoded = decoded.convertToFormat(QImage::Format_RGBA8888);
  } else {
    at = kPremul_SkAlphaType;
    decoded = decoded.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  }
  SkImageInfo info =
      SkImageInfo::Make(decoded.width(), decoded.height(), kRGBA_8888_SkColorType, at, colorSpace);
  SkPixmap pixmap(info, decoded.constBits(), static_cast<size_t>(decoded.bytesPerLine()));
  return RasterFromPixmapCopy(pixmap);
}

}  // namespace SkImages
