// Copyright Orvo Studio authors.
#include "include/core/SkImage.h"

#include <atomic>
#include <cstring>

#include "src/core/SkPixelIO.h"
#include "src/image/SkImage_Base.h"
#include "src/image/SkImage_Raster.h"
#include "src/shaders/SkImageShader.h"

namespace {
// Images must not be wider or taller than this (rows stay indexable in int).
constexpr int kMaxDimension = INT32_MAX >> 2;
}  // namespace

uint32_t SkNextImageUniqueID() {
  static std::atomic<uint32_t> next{1};
  uint32_t id;
  do {
    id = next.fetch_add(1, std::memory_order_relaxed);
  } while (id == 0);
  return id;
}

bool SkImageInfoIsValidForRaster(const SkImageInfo& info, size_t rowBytes) {
  if (info.width() <= 0 || info.height() <= 0)
    return false;
  if (info.width() > kMaxDimension || info.height() > kMaxDimension)
    return false;
  if (!SkPixelIOSupports(info.colorType()))
    return false;
  if (!SkColorTypeValidateAlphaType(info.colorType(), info.alphaType()))
    return false;
  if (info.alphaType() == kUnknown_SkAlphaType)
    return false;
  if (rowBytes < info.minRowBytes64())
    return false;
  if (!info.validRowBytes(rowBytes))
    return false;
  return !SkImageInfo::ByteSizeOverflowed(info.computeByteSize(rowBytes));
}

SkImage::SkImage(const SkImageInfo& info, uint32_t uniqueID)
    : fInfo(info), fUniqueID(uniqueID ? uniqueID : SkNextImageUniqueID()) {}

sk_sp<SkShader> SkImage::makeShader(SkTileMode tmx,
                                    SkTileMode tmy,
                                    const SkSamplingOptions& sampling,
                                    const SkMatrix* localMatrix) const {
  return SkImageShader::Make(sk_ref_sp(const_cast<SkImage*>(this)), tmx, tmy, sampling, localMatrix,
                             /*raw=*/false);
}

sk_sp<SkShader> SkImage::makeRawShader(SkTileMode tmx,
                                       SkTileMode tmy,
                                       const SkSamplingOptions& sampling,
                                       const SkMatrix* localMatrix) const {
  return SkImageShader::Make(sk_ref_sp(const_cast<SkImage*>(this)), tmx, tmy, sampling, localMatrix,
                             /*raw=*/true);
}

bool SkImage::peekPixels(SkPixmap* pixmap) const {
  if (this->isTextureBacked())
    return false;
  SkPixmap pm;
  if (!as_IB(this)->getROPixels(nullptr, &pm))
    return false;
  if (pixmap)
    *pixmap = pm;
  return true;
}

bool SkImage::readPixels(GrDirectContext* context,
                         const SkImageInfo& dstInfo,
                         void* dstPixels,
                         size_t dstRowBytes,
                         int srcX,
                         int srcY,
                         CachingHint) const {
  SkPixmap src;
  if (!as_IB(this)->getROPixels(context, &src))
    return false;
  return src.readPixels(dstInfo, dstPixels, dstRowBytes, srcX, srcY);
}

bool SkImage::scalePixels(const SkPixmap& dst,
                          const SkSamplingOptions& sampling,
                          CachingHint) const {
  SkPixmap src;
  if (!as_IB(this)->getPixelsForDrawing(&src))
    return false;
  return src.scalePixels(dst, sampling);
}

bool SkImage::hasMipmaps() const {
  return as_IB(this)->onHasMipmaps();
}

sk_sp<SkImage> SkImage::withDefaultMipmaps() const {
  return as_IB(this)->onMakeWithMipmaps();
}

sk_sp<SkImage> SkImage::makeNonTextureImage(GrDirectContext* context) const {
  if (!this->isTextureBacked())
    return sk_ref_sp(const_cast<SkImage*>(this));
  return this->makeRasterImage(context);
}

sk_sp<SkImage> SkImage::makeRasterImage(GrDirectContext* context, CachingHint) const {
  SkPixmap src;
  if (!as_IB(this)->getROPixels(context, &src))
    return nullptr;
  if (!this->isTextureBacked())
    return sk_ref_sp(const_cast<SkImage*>(this));
  return SkImages::RasterFromPixmapCopy(src);
}

sk_sp<SkImage> SkImage::makeColorTypeAndColorSpace(GrDirectContext* direct,
                                                   SkColorType targetColorType,
                                                   sk_sp<SkColorSpace> targetColorSpace) const {
  if (targetColorType == kUnknown_SkColorType)
    return nullptr;
  if (targetColorType == this->colorType() &&
      SkColorSpace::Equals(targetColorSpace.get(), this->colorSpace())) {
    return sk_ref_sp(const_cast<SkImage*>(this));
  }
  SkImageInfo info =
      this->imageInfo().makeColorType(targetColorType).makeColorSpace(targetColorSpace);
  SkAlphaType at = info.alphaType();
  if (!SkColorTypeValidateAlphaType(targetColorType, at, &at))
    return nullptr;
  info = info.makeAlphaType(at);
  size_t rowBytes = info.minRowBytes();
  sk_sp<SkData> data = SkData::MakeUninitialized(info.computeByteSize(rowBytes));
  if (!this->readPixels(direct, info, data->writable_data(), rowBytes, 0, 0))
    return nullptr;
  return SkImages::RasterFromData(info, std::move(data), rowBytes);
}

sk_sp<SkImage> SkImage::makeColorSpace(GrDirectContext* direct, sk_sp<SkColorSpace> target) const {
  return this->makeColorTypeAndColorSpace(direct, this->colorType(), std::move(target));
}

sk_sp<SkImage> SkImage::reinterpretColorSpace(sk_sp<SkColorSpace> newColorSpace) const {
  SkPixmap src;
  if (!as_IB(this)->getPixelsForDrawing(&src))
    return nullptr;
  SkPixmap relabelled(src.info().makeColorSpace(std::move(newColorSpace)), src.addr(),
                      src.rowBytes());
  return sk_make_sp<SkImage_Raster>(relabelled, sk_ref_sp<const SkImage>(this), this->hasMipmaps());
}

namespace SkImages {

sk_sp<SkImage> RasterFromPixmapCopy(const SkPixmap& pixmap) {
  if (!SkImageInfoIsValidForRaster(pixmap.info(), pixmap.rowBytes()) || !pixmap.addr())
    return nullptr;
  size_t rowBytes = pixmap.info().minRowBytes();
  sk_sp<SkData> data = SkData::MakeUninitialized(pixmap.info().computeByteSize(rowBytes));
  for (int y = 0; y < pixmap.height(); ++y) {
    std::memcpy(static_cast<uint8_t*>(data->writable_data()) + rowBytes * static_cast<size_t>(y),
                pixmap.addr(0, y), rowBytes);
  }
  SkPixmap copy(pixmap.info(), data->data(), rowBytes);
  return sk_make_sp<SkImage_Raster>(copy, std::move(data));
}

sk_sp<SkImage> RasterFromPixmap(const SkPixmap& pixmap,
                                RasterReleaseProc rasterReleaseProc,
                                ReleaseContext releaseContext) {
  if (!SkImageInfoIsValidForRaster(pixmap.info(), pixmap.rowBytes()) || !pixmap.addr())
    return nullptr;
  return sk_make_sp<SkImage_Raster>(pixmap, rasterReleaseProc, releaseContext);
}

sk_sp<SkImage> RasterFromData(const SkImageInfo& info, sk_sp<SkData> pixels, size_t rowBytes) {
  if (!pixels || !SkImageInfoIsValidForRaster(info, rowBytes))
    return nullptr;
  if (pixels->size() < info.computeByteSize(rowBytes))
    return nullptr;
  SkPixmap pm(info, pixels->data(), rowBytes);
  return sk_make_sp<SkImage_Raster>(pm, std::move(pixels));
}

}  // namespace SkImages
