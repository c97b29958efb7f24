// Copyright Orvo Studio authors.
#include "src/encode/SkEncodeSource.h"

#include "include/core/SkImage.h"

bool SkEncodeSource::init(GrDirectContext* context, const SkImage* image) {
  if (!image)
    return false;
  if (image->peekPixels(&fPixmap))
    return true;
  const SkImageInfo& info = image->imageInfo();
  size_t rowBytes = info.minRowBytes();
  fStorage.assign(info.computeByteSize(rowBytes), 0);
  if (fStorage.empty() || !image->readPixels(context, info, fStorage.data(), rowBytes, 0, 0))
    return false;
  fPixmap = SkPixmap(info, fStorage.data(), rowBytes);
  return true;
}
