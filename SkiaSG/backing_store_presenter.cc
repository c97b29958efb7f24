// Copyright Orvo Studio authors.
#include "SkiaSG/backing_store_presenter.h"

#include <cmath>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "include/core/SkColorSpace.h"
#include "include/core/SkImageInfo.h"

namespace SkiaSG {

namespace {

class DefaultBackingStoreAccess final : public BackingStorePresenter::Access {
 public:
  void beginPaint(QBackingStore& store, const QRegion& region) override {
    store.beginPaint(region);
  }
  QPaintDevice* paintDevice(QBackingStore& store) override { return store.paintDevice(); }
  void endPaint(QBackingStore& store) override { store.endPaint(); }
};

}  // namespace

BackingStorePresenter::BackingStorePresenter() = default;

BackingStorePresenter::~BackingStorePresenter() {
  closeFrame();
  direct_surface_.reset();
  raster_surface_.release();
}

BackingStorePresenter::Access* BackingStorePresenter::access() const {
  static DefaultBackingStoreAccess* const default_access = new DefaultBackingStoreAccess();
  return access_for_testing_ ? access_for_testing_ : default_access;
}

SkCanvas* BackingStorePresenter::beginFrame(QBackingStore& store, const QSize& logicalSize) {
  if (logicalSize.width() <= 0 || logicalSize.height() <= 0)
    return nullptr;
  backing_store_ = &store;
  update_region_ = QRegion(0, 0, logicalSize.width(), logicalSize.height());
  access()->beginPaint(store, update_region_);
  active_ = true;

  paint_device_ = access()->paintDevice(store);
  // A paint device's width and height are its metrics: device pixels.
  const QSize device_pixels =
      paint_device_ ? QSize(paint_device_->width(), paint_device_->height()) : QSize();
  device_pixel_ratio_ = paint_device_ ? paint_device_->devicePixelRatio() : 0;
  if (device_pixels.width() <= 0 || device_pixels.height() <= 0 ||
      !std::isfinite(device_pixel_ratio_) || device_pixel_ratio_ <= 0) {
    closeFrame();
    return nullptr;
  }

  direct_surface_ = wrapPaintDevice(paint_device_);
  if (direct_surface_) {
    raster_surface_.release();
    uses_raster_surface_ = false;
    return direct_surface_->getCanvas();
  }
  raster_surface_.ensure(logicalSize, device_pixel_ratio_, device_pixels, kPremul_SkAlphaType);
  uses_raster_surface_ = raster_surface_.canvas() != nullptr;
  if (!uses_raster_surface_ || raster_surface_.pixelSize() != device_pixels) {
    closeFrame();
    return nullptr;
  }
  return raster_surface_.canvas();
}

bool BackingStorePresenter::endFrame() {
  if (!active_)
    return false;
  bool result = direct_surface_ != nullptr;
  if (uses_raster_surface_ && paint_device_) {
    QPainter painter(paint_device_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), raster_surface_.image());
    result = painter.end();
  }
  closeFrame();
  return result;
}

void BackingStorePresenter::closeFrame() {
  if (!active_)
    return;
  direct_surface_.reset();
  paint_device_ = nullptr;
  uses_raster_surface_ = false;
  device_pixel_ratio_ = 0;
  access()->endPaint(*backing_store_);
  backing_store_ = nullptr;
  active_ = false;
}

sk_sp<SkSurface> BackingStorePresenter::wrapPaintDevice(QPaintDevice* device) {
  if (!device || device->devType() != QInternal::Image)
    return nullptr;
  auto* image = static_cast<QImage*>(device);
  if (image->isNull() || !image->bits() || image->bytesPerLine() <= 0)
    return nullptr;
  SkAlphaType alpha_type;
  if (image->format() == QImage::Format_RGB32)
    alpha_type = kOpaque_SkAlphaType;
  else if (image->format() == QImage::Format_ARGB32_Premultiplied)
    alpha_type = kPremul_SkAlphaType;
  else
    return nullptr;
  const SkImageInfo info =
      SkImageInfo::Make(image->width(), image->height(), kBGRA_8888_SkColorType, alpha_type,
                        SkColorSpace::MakeSRGB());
  return SkSurfaces::WrapPixels(info, image->bits(), static_cast<size_t>(image->bytesPerLine()),
                                nullptr);
}

}  // namespace SkiaSG
