// Copyright Orvo Studio authors.
#include "include/core/SkBitmap.h"

#include <cstdlib>

#include "include/core/SkImage.h"
#include "src/image/SkImage_Base.h"

struct SkBitmap::PixelOwner {
  void* pixels = nullptr;
  bool owned = false;
  void (*releaseProc)(void*, void*) = nullptr;
  void* context = nullptr;
  ~PixelOwner() {
    if (owned)
      std::free(pixels);
    if (releaseProc)
      releaseProc(pixels, context);
  }
};

bool SkBitmap::setInfo(const SkImageInfo& info, size_t rowBytes) {
  if (rowBytes == 0)
    rowBytes = info.minRowBytes();
  if (!info.validRowBytes(rowBytes) && !info.isEmpty()) {
    this->reset();
    return false;
  }
  fPixmap.reset(info, nullptr, rowBytes);
  fOwner.reset();
  return true;
}

bool SkBitmap::tryAllocPixels(const SkImageInfo& info, size_t rowBytes) {
  if (rowBytes == 0)
    rowBytes = info.minRowBytes();
  if (!SkImageInfoIsValidForRaster(info, rowBytes))
    return false;
  size_t size = info.computeByteSize(rowBytes);
  void* pixels = std::calloc(size ? size : 1, 1);
  if (!pixels)
    return false;
  auto owner = std::make_shared<PixelOwner>();
  owner->pixels = pixels;
  owner->owned = true;
  fOwner = std::move(owner);
  fPixmap.reset(info, pixels, rowBytes);
  fImmutable = false;
  return true;
}

void SkBitmap::allocPixels(const SkImageInfo& info, size_t rowBytes) {
  if (!this->tryAllocPixels(info, rowBytes))
    SK_ABORT("SkBitmap::allocPixels failed");
}

bool SkBitmap::tryAllocN32Pixels(int width, int height, bool isOpaque) {
  return this->tryAllocPixels(
      SkImageInfo::MakeN32(width, height, isOpaque ? kOpaque_SkAlphaType : kPremul_SkAlphaType));
}

void SkBitmap::allocN32Pixels(int width, int height, bool isOpaque) {
  if (!this->tryAllocN32Pixels(width, height, isOpaque))
    SK_ABORT("SkBitmap::allocN32Pixels failed");
}

bool SkBitmap::installPixels(const SkImageInfo& info,
                             void* pixels,
                             size_t rowBytes,
                             void (*releaseProc)(void*, void*),
                             void* context) {
  if (!pixels || !SkImageInfoIsValidForRaster(info, rowBytes)) {
    if (releaseProc)
      releaseProc(pixels, context);
    this->reset();
    return false;
  }
  auto owner = std::make_shared<PixelOwner>();
  owner->pixels = pixels;
  owner->releaseProc = releaseProc;
  owner->context = context;
  fOwner = std::move(owner);
  fPixmap.reset(info, pixels, rowBytes);
  fImmutable = false;
  return true;
}

bool SkBitmap::peekPixels(SkPixmap* pixmap) const {
  if (this->isNull())
    return false;
  if (pixmap)
    *pixmap = fPixmap;
  return true;
}

void SkBitmap::setAlphaType(SkAlphaType alphaType) {
  SkAlphaType canonical;
  if (!SkColorTypeValidateAlphaType(this->colorType(), alphaType, &canonical))
    return;
  fPixmap.reset(fPixmap.info().makeAlphaType(canonical), fPixmap.addr(), fPixmap.rowBytes());
}

bool SkBitmap::extractSubset(SkBitmap* dst, const SkIRect& subset) const {
  SkPixmap sub;
  if (!fPixmap.extractSubset(&sub, subset))
    return false;
  dst->fPixmap = sub;
  dst->fOwner = fOwner;
  dst->fImmutable = fImmutable;
  return true;
}

bool SkBitmap::writePixels(const SkPixmap& src, int dstX, int dstY) {
  if (this->isNull())
    return false;
  SkIRect dstRect = SkIRect::MakeXYWH(dstX, dstY, src.width(), src.height());
  if (!dstRect.intersect(this->bounds()))
    return false;
  SkPixmap dst;
  if (!fPixmap.extractSubset(&dst, dstRect))
    return false;
  return src.readPixels(dst, dstRect.fLeft - dstX, dstRect.fTop - dstY);
}

sk_sp<SkImage> SkBitmap::asImage() const {
  return SkImages::RasterFromBitmap(*this);
}

namespace SkImages {
sk_sp<SkImage> RasterFromBitmap(const SkBitmap& bitmap) {
  if (bitmap.isNull())
    return nullptr;
  // Mutable pixels may change after the call; the image needs a stable copy.
  return RasterFromPixmapCopy(bitmap.pixmap());
}
}  // namespace SkImages
