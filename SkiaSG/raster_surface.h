// Copyright Orvo Studio authors.
#ifndef SKIASG_RASTER_SURFACE_H_
#define SKIASG_RASTER_SURFACE_H_

// A CPU Skia surface whose pixels live in a QImage, sized from a logical size
// and a device pixel ratio, recreated only when one of its parameters changes;
// and the conversion of regions between its logical and device coordinates
// (both round outwards, so a converted region covers the one it came from).
//
// The image carries the ratio (and Qt's sRGB colour space for an sRGB
// surface), so a QPainter places it at logical size.
//
// Threading: one thread at a time (the thread that renders the window).

#include <optional>

#include <QtCore/QSize>
#include <QtGui/QImage>
#include <QtGui/QRegion>

#include "include/core/SkAlphaType.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkRegion.h"
#include "include/core/SkSurface.h"

class SkCanvas;
class SkImage;

namespace SkiaSG {

// The pixel size of a logical size at a ratio, rounded up; none when the
// inputs are not positive and finite or the image would not fit in memory
// arithmetic.
std::optional<QSize> RasterPixelSizeFor(const QSize& logicalSize, double devicePixelRatio);

class RasterSurface {
 public:
  RasterSurface();
  ~RasterSurface();
  RasterSurface(const RasterSurface&) = delete;
  RasterSurface& operator=(const RasterSurface&) = delete;

  // True only when a new (cleared) surface was made; false when the surface
  // was kept, and false (surface released) for invalid parameters.
  bool ensure(const QSize& logicalSize, double devicePixelRatio);
  bool ensure(const QSize& logicalSize, double devicePixelRatio, const QSize& pixelSize);
  bool ensure(const QSize& logicalSize,
              double devicePixelRatio,
              const QSize& pixelSize,
              SkAlphaType alphaType);
  bool ensure(const QSize& logicalSize,
              double devicePixelRatio,
              const QSize& pixelSize,
              SkAlphaType alphaType,
              sk_sp<SkColorSpace> colorSpace);
  void release();

  SkCanvas* canvas() const;
  sk_sp<SkImage> makeImageSnapshot() const;
  SkRegion toDeviceRegion(const QRegion& logical) const;
  QRegion toLogicalRegion(const SkRegion& device) const;

  const QImage& image() const { return image_; }
  QSize logicalSize() const { return logical_size_; }
  QSize pixelSize() const { return pixel_size_; }
  double devicePixelRatio() const { return device_pixel_ratio_; }

 private:
  QSize logical_size_{-1, -1};
  QSize pixel_size_{-1, -1};
  double device_pixel_ratio_ = 0;
  SkAlphaType alpha_type_ = kUnknown_SkAlphaType;
  sk_sp<SkColorSpace> color_space_;
  QImage image_;
  sk_sp<SkSurface> surface_;
};

}  // namespace SkiaSG

#endif  // SKIASG_RASTER_SURFACE_H_
