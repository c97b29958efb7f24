// Copyright Orvo Studio authors.
#ifndef SKIASG_BACKING_STORE_PRESENTER_H_
#define SKIASG_BACKING_STORE_PRESENTER_H_

// Hands out, for one frame, a canvas that draws into a window's backing
// store: straight into the store's own image when it is 32-bit RGB or
// premultiplied ARGB, otherwise into a raster surface that is copied into the
// store when the frame ends. Every beginPaint it makes on the store is
// balanced by exactly one endPaint, on every failure path too.
//
// Threading: the thread that renders the window (the GUI thread for software
// windows).
// Ownership: one per software window, owned by the render loop; borrows the
// store for the frame in progress.

#include <QtGui/QBackingStore>
#include <QtGui/QRegion>

#include "SkiaSG/raster_surface.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSurface.h"

class QPaintDevice;
class SkCanvas;

namespace SkiaSG {

class BackingStorePresenter {
 public:
  // The three backing-store operations, replaceable in tests.
  class Access {
   public:
    virtual ~Access() = default;
    virtual void beginPaint(QBackingStore& store, const QRegion& region) = 0;
    virtual QPaintDevice* paintDevice(QBackingStore& store) = 0;
    virtual void endPaint(QBackingStore& store) = 0;
  };

  BackingStorePresenter();
  ~BackingStorePresenter();
  BackingStorePresenter(const BackingStorePresenter&) = delete;
  BackingStorePresenter& operator=(const BackingStorePresenter&) = delete;

  // Null when no frame could be begun.
  SkCanvas* beginFrame(QBackingStore& store, const QSize& logicalSize);
  // False when no frame is in progress or the copy failed.
  bool endFrame();
  // Abandons the frame in progress without copying.
  void closeFrame();

  // A surface over a QImage device's own pixels (RGB32 or premultiplied
  // ARGB32), or null.
  static sk_sp<SkSurface> wrapPaintDevice(QPaintDevice* device);

  const QRegion& updateRegion() const { return update_region_; }
  double devicePixelRatio() const { return device_pixel_ratio_; }
  bool isActive() const { return active_; }
  bool usesRasterSurface() const { return uses_raster_surface_; }
  Access* access() const;
  void setAccessForTesting(Access* access) { access_for_testing_ = access; }

 private:
  QBackingStore* backing_store_ = nullptr;
  Access* access_for_testing_ = nullptr;
  QPaintDevice* paint_device_ = nullptr;
  QRegion update_region_;
  RasterSurface raster_surface_;
  sk_sp<SkSurface> direct_surface_;
  bool active_ = false;
  bool uses_raster_surface_ = false;
  double device_pixel_ratio_ = 0;
};

}  // namespace SkiaSG

#endif  // SKIASG_BACKING_STORE_PRESENTER_H_
