// Copyright Orvo Studio authors.
#include "src/gpu/SkImage_Texture.h"

#include <cstring>

#include "include/core/SkYUVAPixmaps.h"
#include "include/gpu/ganesh/SkImageGanesh.h"
#include "src/core/SkColorSpaceXformSteps.h"

SkImage_Texture::SkImage_Texture(sk_sp<GrDirectContext> context,
                                 sk_sp<GrEmulatedTexture> texture,
                                 const SkImageInfo& info,
                                 std::function<void()> release)
    : SkImage_Base(info),
      fContext(std::move(context)),
      fTexture(std::move(texture)),
      fRelease(std::move(release)) {}

SkImage_Texture::~SkImage_Texture() {
  if (fRelease)
    fRelease();
}

bool SkImage_Texture::isValid(GrRecordingContext* context) const {
  if (fContext->abandoned())
    return false;
  return !context || context == fContext.get();
}

bool SkImage_Texture::getROPixels(GrDirectContext* context, SkPixmap* pixmap) const {
  // Reading a texture needs its own context, which must still work.
  if (context != fContext.get() || fContext->abandoned())
    return false;
  return this->getPixelsForDrawing(pixmap);
}

bool SkImage_Texture::getPixelsForDrawing(SkPixmap* pixmap) const {
  if (fContext->abandoned())
    return false;
  fContext->syncCpu();
  const SkPixmap& pm = fTexture->pixmap();
  *pixmap = SkPixmap(this->imageInfo(), pm.addr(), pm.rowBytes());
  return true;
}

sk_sp<SkImage> SkImage_Texture::makeSubset(GrDirectContext* direct, const SkIRect& subset) const {
  if (direct != fContext.get() || fContext->abandoned())
    return nullptr;
  if (subset.isEmpty() || !this->bounds().contains(subset))
    return nullptr;
  if (subset == this->bounds())
    return sk_ref_sp(const_cast<SkImage_Texture*>(this));
  SkImageInfo info = this->imageInfo().makeWH(subset.width(), subset.height());
  sk_sp<GrEmulatedTexture> copy = GrEmulatedTexture::Make(info, fTexture->label());
  if (!copy)
    return nullptr;
  sk_sp<GrEmulatedTexture> source = fTexture;
  fContext->recordWork([source, copy, subset] {
    SkPixmap from;
    if (source->pixmap().extractSubset(&from, subset))
      from.readPixels(copy->pixmap());
  });
  return sk_make_sp<SkImage_Texture>(fContext, std::move(copy), info);
}

namespace SkImages {

sk_sp<SkImage> BorrowTextureFrom(GrRecordingContext* context,
                                 const GrBackendTexture& backendTexture,
                                 GrSurfaceOrigin,
                                 SkColorType colorType,
                                 SkAlphaType alphaType,
                                 sk_sp<SkColorSpace> colorSpace,
                                 TextureReleaseProc releaseProc,
                                 void* releaseContext) {
  std::function<void()> release;
  if (releaseProc)
    release = [releaseProc, releaseContext] { releaseProc(releaseContext); };
  GrDirectContext* direct = context ? context->asDirectContext() : nullptr;
  GrEmulatedTexture* texture = backendTexture.emulatedTexture();
  if (!direct || direct->abandoned() || !texture || texture->info().colorType() != colorType ||
      alphaType == kUnknown_SkAlphaType) {
    if (release)
      release();
    return nullptr;
  }
  SkImageInfo info = texture->info().makeAlphaType(alphaType).makeColorSpace(std::move(colorSpace));
  return sk_make_sp<SkImage_Texture>(sk_ref_sp(direct), sk_ref_sp(texture), info,
                                     std::move(release));
}

sk_sp<SkImage> TextureFromImage(GrDirectContext* context,
                                const SkImage* image,
                                skgpu::Mipmapped,
                                skgpu::Budgeted) {
  if (!context || !image || context->abandoned())
    return nullptr;
  if (image->isTextureBacked()) {
    auto* texture = static_cast<const SkImage_Texture*>(image);
    if (texture->context() == context)
      return sk_ref_sp(const_cast<SkImage*>(image));
  }
  SkPixmap src;
  if (!as_IB(image)->getPixelsForDrawing(&src))
    return nullptr;
  sk_sp<GrEmulatedTexture> copy = GrEmulatedTexture::Make(image->imageInfo(), "");
  if (!copy || !src.readPixels(copy->pixmap()))
    return nullptr;
  return sk_make_sp<SkImage_Texture>(sk_ref_sp(context), std::move(copy), image->imageInfo());
}

sk_sp<SkImage> TextureFromYUVAPixmaps(GrRecordingContext* context,
                                      const SkYUVAPixmaps& pixmaps,
                                      skgpu::Mipmapped,
                                      bool limitToMaxTextureSize,
                                      sk_sp<SkColorSpace> imageColorSpace) {
  GrDirectContext* direct = context ? context->asDirectContext() : nullptr;
  if (!direct || direct->abandoned() || !pixmaps.isValid())
    return nullptr;
  SkISize size = pixmaps.yuvaInfo().dimensions();
  if (!limitToMaxTextureSize &&
      (size.width() > direct->maxTextureSize() || size.height() > direct->maxTextureSize())) {
    return nullptr;
  }
  bool hasAlpha = pixmaps.yuvaInfo().planeConfig() == SkYUVAInfo::PlaneConfig::kY_U_V_A ||
                  pixmaps.yuvaInfo().planeConfig() == SkYUVAInfo::PlaneConfig::kY_UV_A;
  SkImageInfo info =
      SkImageInfo::Make(size, kRGBA_8888_SkColorType,
                        hasAlpha ? kPremul_SkAlphaType : kOpaque_SkAlphaType, imageColorSpace);
  sk_sp<GrEmulatedTexture> texture = GrEmulatedTexture::Make(info, "");
  if (!texture)
    return nullptr;
  std::vector<SkPMColor4f> row(static_cast<size_t>(size.width()));
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      float rgba[4];
      pixmaps.toRGBA(x, y, rgba);
      row[static_cast<size_t>(x)] = {rgba[0] * rgba[3], rgba[1] * rgba[3], rgba[2] * rgba[3],
                                     rgba[3]};
    }
    SkPixmap dst;
    if (!texture->pixmap().extractSubset(&dst, SkIRect::MakeXYWH(0, y, size.width(), 1)))
      return nullptr;
    SkPixmap src(SkImageInfo::Make(size.width(), 1, kRGBA_F32_SkColorType, kPremul_SkAlphaType,
                                   imageColorSpace),
                 row.data(), row.size() * sizeof(SkPMColor4f));
    src.readPixels(dst);
  }
  return sk_make_sp<SkImage_Texture>(sk_ref_sp(direct), std::move(texture), info);
}

}  // namespace SkImages
