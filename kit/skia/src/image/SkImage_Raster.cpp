// Copyright Orvo Studio authors.
#include "src/image/SkImage_Raster.h"

SkImage_Raster::SkImage_Raster(const SkPixmap& pixmap, sk_sp<SkData> data, bool hasMipmaps)
    : SkImage_Base(pixmap.info()),
      fPixmap(pixmap),
      fData(std::move(data)),
      fHasMipmaps(hasMipmaps) {}

SkImage_Raster::SkImage_Raster(const SkPixmap& pixmap,
                               SkImages::RasterReleaseProc* proc,
                               SkImages::ReleaseContext ctx)
    : SkImage_Base(pixmap.info()), fPixmap(pixmap), fReleaseProc(proc), fReleaseContext(ctx) {}

SkImage_Raster::SkImage_Raster(const SkPixmap& pixmap, sk_sp<const SkImage> parent, bool hasMipmaps)
    : SkImage_Base(pixmap.info()),
      fPixmap(pixmap),
      fParent(std::move(parent)),
      fHasMipmaps(hasMipmaps) {}

SkImage_Raster::~SkImage_Raster() {
  if (fReleaseProc)
    fReleaseProc(fPixmap.addr(), fReleaseContext);
}

sk_sp<SkImage> SkImage_Raster::makeSubset(GrDirectContext*, const SkIRect& subset) const {
  if (subset.isEmpty() || !this->bounds().contains(subset))
    return nullptr;
  if (subset == this->bounds())
    return sk_ref_sp(const_cast<SkImage_Raster*>(this));
  SkPixmap pixels;
  if (!fPixmap.extractSubset(&pixels, subset))
    return nullptr;
  // Shares the pixels: images are immutable, so the parent keeps them alive.
  return sk_make_sp<SkImage_Raster>(pixels, sk_ref_sp<const SkImage>(this), false);
}

const SkMipmapChain* SkImage_Raster::mipmapChain() const {
  std::call_once(fMipsOnce, [this] { fMips = SkMipmapChain::Build(fPixmap); });
  return fMips.get();
}

sk_sp<SkImage> SkImage_Raster::onMakeWithMipmaps() const {
  if (fHasMipmaps)
    return sk_ref_sp(const_cast<SkImage_Raster*>(this));
  auto image = sk_make_sp<SkImage_Raster>(fPixmap, sk_ref_sp<const SkImage>(this), true);
  // Build now, as asked: the levels exist once this returns.
  image->mipmapChain();
  return image;
}
