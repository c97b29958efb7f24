// Copyright Orvo Studio authors.
#include "SkiaSG/raster_surface.h"

#include <cmath>
#include <limits>

#include <QtGui/QColorSpace>

#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkImageInfo.h"

namespace SkiaSG {

namespace {

constexpr long double kMaxInt = std::numeric_limits<int32_t>::max();

// A 32-bit image of `size` has a row length within int32 and a byte size
// that does not overflow.
bool FitsImage(const QSize& size) {
  if (size.width() <= 0 || size.height() <= 0)
    return false;
  const int64_t row = int64_t{size.width()} * 4;
  if (row < 1 || row > std::numeric_limits<int32_t>::max())
    return false;
  return row <= std::numeric_limits<int64_t>::max() / size.height();
}

bool ValidRatio(double ratio) {
  return std::isfinite(ratio) && ratio > 0;
}

}  // namespace

std::optional<QSize> RasterPixelSizeFor(const QSize& logicalSize, double devicePixelRatio) {
  if (logicalSize.width() <= 0 || logicalSize.height() <= 0 || !ValidRatio(devicePixelRatio))
    return std::nullopt;
  const long double width = (long double)logicalSize.width() * devicePixelRatio;
  const long double height = (long double)logicalSize.height() * devicePixelRatio;
  if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0 ||
      width > kMaxInt || height > kMaxInt) {
    return std::nullopt;
  }
  const QSize pixels(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
  if (!FitsImage(pixels))
    return std::nullopt;
  return pixels;
}

RasterSurface::RasterSurface() = default;

RasterSurface::~RasterSurface() {
  release();
}

bool RasterSurface::ensure(const QSize& logicalSize, double devicePixelRatio) {
  const std::optional<QSize> pixels = RasterPixelSizeFor(logicalSize, devicePixelRatio);
  if (!pixels) {
    release();
    return false;
  }
  return ensure(logicalSize, devicePixelRatio, *pixels);
}

bool RasterSurface::ensure(const QSize& logicalSize,
                           double devicePixelRatio,
                           const QSize& pixelSize) {
  return ensure(logicalSize, devicePixelRatio, pixelSize, kPremul_SkAlphaType);
}

bool RasterSurface::ensure(const QSize& logicalSize,
                           double devicePixelRatio,
                           const QSize& pixelSize,
                           SkAlphaType alphaType) {
  return ensure(logicalSize, devicePixelRatio, pixelSize, alphaType, SkColorSpace::MakeSRGB());
}

bool RasterSurface::ensure(const QSize& logicalSize,
                           double devicePixelRatio,
                           const QSize& pixelSize,
                           SkAlphaType alphaType,
                           sk_sp<SkColorSpace> colorSpace) {
  const bool valid = logicalSize.width() > 0 && logicalSize.height() > 0 &&
                     ValidRatio(devicePixelRatio) && FitsImage(pixelSize) &&
                     (alphaType == kOpaque_SkAlphaType || alphaType == kPremul_SkAlphaType) &&
                     colorSpace;
  if (!valid) {
    release();
    return false;
  }
  if (surface_ && logical_size_ == logicalSize && pixel_size_ == pixelSize &&
      device_pixel_ratio_ == devicePixelRatio && alpha_type_ == alphaType &&
      SkColorSpace::Equals(color_space_.get(), colorSpace.get())) {
    return false;
  }
  release();
  QImage image(pixelSize, alphaType == kOpaque_SkAlphaType ? QImage::Format_RGB32
                                                           : QImage::Format_ARGB32_Premultiplied);
  if (image.isNull())
    return false;
  image.setDevicePixelRatio(devicePixelRatio);
  if (colorSpace->isSRGB())
    image.setColorSpace(QColorSpace::SRgb);
  image.fill(0);
  const SkImageInfo info = SkImageInfo::Make(pixelSize.width(), pixelSize.height(),
                                             kBGRA_8888_SkColorType, alphaType, colorSpace);
  sk_sp<SkSurface> surface = SkSurfaces::WrapPixels(
      info, image.bits(), static_cast<size_t>(image.bytesPerLine()), nullptr);
  if (!surface)
    return false;
  image_ = std::move(image);
  surface_ = std::move(surface);
  logical_size_ = logicalSize;
  pixel_size_ = pixelSize;
  device_pixel_ratio_ = devicePixelRatio;
  alpha_type_ = alphaType;
  color_space_ = std::move(colorSpace);
  return true;
}

void RasterSurface::release() {
  surface_.reset();
  image_ = QImage();
  logical_size_ = QSize(-1, -1);
  pixel_size_ = QSize(-1, -1);
  device_pixel_ratio_ = 0;
  alpha_type_ = kUnknown_SkAlphaType;
  color_space_.reset();
}

SkCanvas* RasterSurface::canvas() const {
  return surface_ ? surface_->getCanvas() : nullptr;
}

sk_sp<SkImage> RasterSurface::makeImageSnapshot() const {
  return surface_ ? surface_->makeImageSnapshot() : nullptr;
}

SkRegion RasterSurface::toDeviceRegion(const QRegion& logical) const {
  SkRegion result;
  if (!surface_ || logical.isEmpty())
    return result;
  const long double ratio = device_pixel_ratio_;
  const auto clamp = [](long double v, int limit) {
    return static_cast<int>(std::clamp<long double>(v, 0, limit));
  };
  for (const QRect& r : logical.intersected(QRect(QPoint(0, 0), logical_size_))) {
    const SkIRect device = SkIRect::MakeLTRB(
        clamp(std::floor(r.x() * ratio), pixel_size_.width()),
        clamp(std::floor(r.y() * ratio), pixel_size_.height()),
        clamp(std::ceil((r.x() + (long double)r.width()) * ratio), pixel_size_.width()),
        clamp(std::ceil((r.y() + (long double)r.height()) * ratio), pixel_size_.height()));
    result.op(device, SkRegion::kUnion_Op);
  }
  return result;
}

QRegion RasterSurface::toLogicalRegion(const SkRegion& device) const {
  QRegion result;
  if (!surface_ || device.isEmpty())
    return result;
  SkRegion clipped = device;
  clipped.op(SkIRect::MakeWH(pixel_size_.width(), pixel_size_.height()), SkRegion::kIntersect_Op);
  const long double ratio = device_pixel_ratio_;
  for (SkRegion::Iterator it(clipped); !it.done(); it.next()) {
    const SkIRect& r = it.rect();
    const int left = static_cast<int>(std::floor(r.fLeft / ratio));
    const int top = static_cast<int>(std::floor(r.fTop / ratio));
    const int right = static_cast<int>(std::ceil(r.fRight / ratio));
    const int bottom = static_cast<int>(std::ceil(r.fBottom / ratio));
    result += QRect(left, top, right - left, bottom - top);
  }
  return result.intersected(QRect(QPoint(0, 0), logical_size_));
}

}  // namespace SkiaSG
