// Copyright Orvo Studio authors.
#ifndef SkImage_Raster_DEFINED
#define SkImage_Raster_DEFINED

// A raster image over pixels in memory. Keeps its pixels alive through one
// of: an SkData, a release procedure, or the image it is a subset of.
// Mip levels are built lazily (once, thread-safe) for sampling.

#include <mutex>

#include "src/image/SkImage_Base.h"

class SkImage_Raster final : public SkImage_Base {
 public:
  SkImage_Raster(const SkPixmap& pixmap, sk_sp<SkData> data, bool hasMipmaps = false);
  SkImage_Raster(const SkPixmap& pixmap,
                 SkImages::RasterReleaseProc* proc,
                 SkImages::ReleaseContext ctx);
  SkImage_Raster(const SkPixmap& pixmap, sk_sp<const SkImage> parent, bool hasMipmaps);
  ~SkImage_Raster() override;

  bool isTextureBacked() const override { return false; }
  bool isValid(GrRecordingContext*) const override { return true; }
  sk_sp<SkImage> makeSubset(GrDirectContext* direct, const SkIRect& subset) const override;
  bool getROPixels(GrDirectContext*, SkPixmap* pixmap) const override {
    *pixmap = fPixmap;
    return true;
  }
  const SkMipmapChain* mipmapChain() const override;
  bool onHasMipmaps() const override { return fHasMipmaps; }
  sk_sp<SkImage> onMakeWithMipmaps() const override;

 private:
  SkPixmap fPixmap;
  sk_sp<SkData> fData;
  SkImages::RasterReleaseProc* fReleaseProc = nullptr;
  SkImages::ReleaseContext fReleaseContext = nullptr;
  sk_sp<const SkImage> fParent;
  bool fHasMipmaps = false;
  mutable std::once_flag fMipsOnce;
  mutable std::unique_ptr<SkMipmapChain> fMips;
};

#endif  // SkImage_Raster_DEFINED
