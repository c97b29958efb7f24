// Copyright Orvo Studio authors.
#ifndef SkSurface_Raster_DEFINED
#define SkSurface_Raster_DEFINED

// A surface over pixels in memory. Owned pixels live in an SkData that
// snapshots share until the next draw copies them away; wrapped pixels
// belong to the caller, so snapshots of them are copies.

#include "src/image/SkSurface_Base.h"

class SkSurface_Raster final : public SkSurface_Base {
 public:
  // Owned pixels.
  SkSurface_Raster(const SkImageInfo& info,
                   sk_sp<SkData> pixels,
                   size_t rowBytes,
                   const SkSurfaceProps* props);
  // Wrapped pixels; `releaseProc` (may be null) runs at destruction.
  SkSurface_Raster(const SkImageInfo& info,
                   void* pixels,
                   size_t rowBytes,
                   SkSurfaces::PixelsReleaseProc* releaseProc,
                   void* context,
                   const SkSurfaceProps* props);
  ~SkSurface_Raster() override;

  SkImageInfo imageInfo() const override { return fPixmap.info(); }
  std::unique_ptr<SkCanvas> onNewCanvas() override;
  sk_sp<SkSurface> onNewSurface(const SkImageInfo& info) override;
  sk_sp<SkImage> onNewImageSnapshot(const SkIRect* subset) override;
  void onCopyOnWrite(ContentChangeMode mode) override;
  bool onPeekPixels(SkPixmap* pixmap) override {
    *pixmap = fPixmap;
    return true;
  }

 private:
  SkPixmap fPixmap;
  sk_sp<SkData> fOwned;  // null for wrapped pixels
  SkSurfaces::PixelsReleaseProc* fReleaseProc = nullptr;
  void* fReleaseContext = nullptr;
};

#endif  // SkSurface_Raster_DEFINED
