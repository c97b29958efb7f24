// Copyright Orvo Studio authors.
#include "SkiaSG/image_conversion.h"

#include <optional>

#include <QtCore/QDebug>
#include <QtGui/QColorSpace>

#include "include/core/SkColorSpace.h"
#include "include/core/SkPixmap.h"
#include "modules/skcms/skcms.h"

namespace SkiaSG {

namespace {

struct SkFormat {
  SkColorType color_type;
  SkAlphaType alpha_type;
};

std::optional<SkFormat> SkFormatFor(QImage::Format format) {
  switch (format) {
    case QImage::Format_RGB32:
      return SkFormat{kBGRA_8888_SkColorType, kOpaque_SkAlphaType};
    case QImage::Format_ARGB32:
      return SkFormat{kBGRA_8888_SkColorType, kUnpremul_SkAlphaType};
    case QImage::Format_ARGB32_Premultiplied:
      return SkFormat{kBGRA_8888_SkColorType, kPremul_SkAlphaType};
    case QImage::Format_RGB16:
      return SkFormat{kRGB_565_SkColorType, kOpaque_SkAlphaType};
    case QImage::Format_RGBX8888:
      return SkFormat{kRGBA_8888_SkColorType, kOpaque_SkAlphaType};
    case QImage::Format_RGBA8888:
      return SkFormat{kRGBA_8888_SkColorType, kUnpremul_SkAlphaType};
    case QImage::Format_RGBA8888_Premultiplied:
      return SkFormat{kRGBA_8888_SkColorType, kPremul_SkAlphaType};
    case QImage::Format_BGR30:
      return SkFormat{kBGRA_1010102_SkColorType, kOpaque_SkAlphaType};
    case QImage::Format_A2BGR30_Premultiplied:
      return SkFormat{kBGRA_1010102_SkColorType, kPremul_SkAlphaType};
    case QImage::Format_RGB30:
      return SkFormat{kRGBA_1010102_SkColorType, kOpaque_SkAlphaType};
    case QImage::Format_A2RGB30_Premultiplied:
      return SkFormat{kRGBA_1010102_SkColorType, kPremul_SkAlphaType};
    case QImage::Format_Alpha8:
      return SkFormat{kAlpha_8_SkColorType, kPremul_SkAlphaType};
    case QImage::Format_Grayscale8:
      return SkFormat{kGray_8_SkColorType, kOpaque_SkAlphaType};
    case QImage::Format_RGBA64:
      return SkFormat{kR16G16B16A16_unorm_SkColorType, kUnpremul_SkAlphaType};
    case QImage::Format_RGBA64_Premultiplied:
      return SkFormat{kR16G16B16A16_unorm_SkColorType, kPremul_SkAlphaType};
    case QImage::Format_RGBA16FPx4:
      return SkFormat{kRGBA_F16_SkColorType, kUnpremul_SkAlphaType};
    case QImage::Format_RGBA16FPx4_Premultiplied:
      return SkFormat{kRGBA_F16_SkColorType, kPremul_SkAlphaType};
    case QImage::Format_RGBA32FPx4:
      return SkFormat{kRGBA_F32_SkColorType, kUnpremul_SkAlphaType};
    case QImage::Format_RGBA32FPx4_Premultiplied:
      return SkFormat{kRGBA_F32_SkColorType, kPremul_SkAlphaType};
    default:
      return std::nullopt;
  }
}

sk_sp<SkColorSpace> ToSkColorSpace(const QColorSpace& color_space) {
  if (!color_space.isValid())
    return nullptr;
  if (color_space.primaries() == QColorSpace::Primaries::SRgb) {
    if (color_space.transferFunction() == QColorSpace::TransferFunction::SRgb)
      return SkColorSpace::MakeSRGB();
    if (color_space.transferFunction() == QColorSpace::TransferFunction::Linear)
      return SkColorSpace::MakeSRGBLinear();
  }
  const QByteArray icc = color_space.iccProfile();
  if (icc.isEmpty())
    return SkColorSpace::MakeSRGB();
  skcms_ICCProfile profile;
  static constexpr int kA2BPriority[] = {0, 1};
  if (!skcms_ParseWithA2BPriority(icc.constData(), static_cast<size_t>(icc.size()), kA2BPriority, 2,
                                  &profile)) {
    return SkColorSpace::MakeSRGB();
  }
  return SkColorSpace::Make(profile);
}

sk_sp<SkImage> WrapShared(const QImage& image, const SkFormat& format) {
  const SkImageInfo info = SkImageInfo::Make(image.width(), image.height(), format.color_type,
                                             format.alpha_type, ToSkColorSpace(image.colorSpace()));
  // The copy shares the buffer; Qt's copy-on-write leaves it untouched for
  // this copy when the caller later paints into its own image.
  auto* keeper = new QImage(image);
  const SkPixmap pixmap(info, keeper->constBits(), static_cast<size_t>(keeper->bytesPerLine()));
  sk_sp<SkImage> result = SkImages::RasterFromPixmap(
      pixmap, [](const void*, void* context) { delete static_cast<QImage*>(context); }, keeper);
  if (!result)
    delete keeper;
  return result;
}

}  // namespace

sk_sp<SkImage> toSkImage(const QImage& image) {
  if (image.isNull())
    return nullptr;
  if (const auto format = SkFormatFor(image.format()))
    return WrapShared(image, *format);
  const QImage converted =
      image.convertToFormat(QImage::Format_ARGB32_Premultiplied, Qt::AutoColor);
  if (converted.isNull()) {
    qWarning() << "Failed to convert image format:" << image.format();
    return nullptr;
  }
  if (converted.format() == image.format()) {
    qWarning() << "Image format unchanged after conversion:" << image.format() << "->"
               << converted.format();
    return nullptr;
  }
  return WrapShared(converted, *SkFormatFor(converted.format()));
}

QImage toQt(sk_sp<SkImage> image, GrDirectContext* context) {
  if (!image)
    return QImage();
  QImage::Format format = QImage::Format_Invalid;
  switch (image->imageInfo().colorType()) {
    case kAlpha_8_SkColorType:
      format = QImage::Format_Alpha8;
      break;
    case kARGB_4444_SkColorType:
      format = QImage::Format_ARGB4444_Premultiplied;
      break;
    case kRGBA_8888_SkColorType:
      format = QImage::Format_RGBA8888;
      break;
    case kRGB_888x_SkColorType:
      format = QImage::Format_RGBX8888;
      break;
    case kBGRA_8888_SkColorType:
      format = QImage::Format_ARGB32;
      break;
    case kGray_8_SkColorType:
      format = QImage::Format_Grayscale8;
      break;
    case kRGBA_F16Norm_SkColorType:
      format = QImage::Format_RGBA16FPx4;
      break;
    case kRGBA_F16_SkColorType:
      format = QImage::Format_RGBA16FPx4_Premultiplied;
      break;
    case kRGBA_F32_SkColorType:
      format = QImage::Format_RGBA32FPx4_Premultiplied;
      break;
    default:
      return QImage();
  }
  QImage result(image->width(), image->height(), format);
  if (result.isNull())
    return QImage();
  // Unreadable pixels (a GPU image without its context) give a null image
  // rather than an uninitialised one that would pass for a picture.
  if (!image->readPixels(context, image->imageInfo(), result.bits(),
                         static_cast<size_t>(result.bytesPerLine()), 0, 0)) {
    return QImage();
  }
  return result;
}

}  // namespace SkiaSG
