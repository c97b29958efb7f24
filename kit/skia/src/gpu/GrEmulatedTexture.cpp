// Copyright Orvo Studio authors.
#include "src/gpu/GrEmulatedTexture.h"

#include "include/core/SkBitmap.h"
#include "src/image/SkImage_Base.h"

sk_sp<GrEmulatedTexture> GrEmulatedTexture::Make(const SkImageInfo& info, std::string label) {
  size_t rowBytes = info.minRowBytes();
  if (!SkImageInfoIsValidForRaster(info, rowBytes))
    return nullptr;
  sk_sp<GrEmulatedTexture> texture(new GrEmulatedTexture());
  texture->fStorage.assign(info.computeByteSize(rowBytes), 0);
  texture->fPixmap = SkPixmap(info, texture->fStorage.data(), rowBytes);
  texture->fLabel = std::move(label);
  return texture;
}

SkCanvas* GrEmulatedTexture::canvas() {
  if (!fCanvas) {
    SkBitmap bitmap;
    bitmap.installPixels(fPixmap);
    fCanvas = std::make_unique<SkCanvas>(bitmap);
  }
  return fCanvas.get();
}
