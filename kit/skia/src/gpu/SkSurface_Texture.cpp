// Copyright Orvo Studio authors.
#include "src/gpu/SkSurface_Texture.h"

#include "include/gpu/ganesh/SkSurfaceGanesh.h"
#include "src/core/SkRecorder.h"
#include "src/gpu/SkImage_Texture.h"

SkSurface_Texture::SkSurface_Texture(sk_sp<GrDirectContext> context,
                                     sk_sp<GrEmulatedTexture> texture,
                                     sk_sp<SkColorSpace> colorSpace,
                                     const SkSurfaceProps* props,
                                     std::function<void()> release)
    : SkSurface_Base(texture->info().width(), texture->info().height(), props),
      fContext(std::move(context)),
      fTexture(std::move(texture)),
      fInfo(fTexture->info().makeColorSpace(std::move(colorSpace))),
      fRelease(std::move(release)) {}

SkSurface_Texture::~SkSurface_Texture() {
  if (fRelease)
    fRelease();
}

std::unique_ptr<SkCanvas> SkSurface_Texture::onNewCanvas() {
  // Every drawing call becomes GPU work on this surface's texture, replayed
  // there on a canvas that keeps its state from call to call.
  sk_sp<GrDirectContext> context = fContext;
  sk_sp<GrEmulatedTexture> texture = fTexture;
  return std::make_unique<SkRecorder>(
      SkRect::Make(SkIRect::MakeSize(fInfo.dimensions())), [context, texture](SkPicture::Op op) {
        context->recordWork([texture, op = std::move(op)] { op(texture->canvas(), SkM44()); });
      });
}

sk_sp<SkSurface> SkSurface_Texture::onNewSurface(const SkImageInfo& info) {
  return SkSurfaces::RenderTarget(fContext.get(), skgpu::Budgeted::kYes, info, 0,
                                  kTopLeft_GrSurfaceOrigin, &this->props());
}

sk_sp<SkImage> SkSurface_Texture::onNewImageSnapshot(const SkIRect* subset) {
  if (fContext->abandoned())
    return nullptr;
  SkIRect area = subset ? *subset : SkIRect::MakeSize(fInfo.dimensions());
  SkImageInfo info = fInfo.makeWH(area.width(), area.height());
  sk_sp<GrEmulatedTexture> copy = GrEmulatedTexture::Make(info, fTexture->label());
  if (!copy)
    return nullptr;
  sk_sp<GrEmulatedTexture> source = fTexture;
  // The copy happens in stream order: after what was drawn so far, before
  // what is drawn next.
  fContext->recordWork([source, copy, area] {
    SkPixmap from;
    if (source->pixmap().extractSubset(&from, area))
      from.readPixels(copy->pixmap());
  });
  return sk_make_sp<SkImage_Texture>(fContext, std::move(copy), info);
}

void SkSurface_Texture::onAsyncRead(AsyncReadCompute compute,
                                    ReadPixelsCallback callback,
                                    ReadPixelsContext context) {
  // GPU read-backs arrive when the context is checked for completed work;
  // the snapshot they read was taken in stream order when they were asked.
  fContext->deliverAfterRecordedWork(
      [compute = std::move(compute), callback, context] { callback(context, compute()); });
}

namespace SkSurfaces {

sk_sp<SkSurface> RenderTarget(GrRecordingContext* context,
                              skgpu::Budgeted,
                              const SkImageInfo& imageInfo,
                              int,
                              GrSurfaceOrigin,
                              const SkSurfaceProps* surfaceProps,
                              bool) {
  GrDirectContext* direct = context ? context->asDirectContext() : nullptr;
  if (!direct || direct->abandoned() || !direct->colorTypeSupportedAsSurface(imageInfo.colorType()))
    return nullptr;
  if (imageInfo.width() > direct->maxTextureSize() || imageInfo.height() > direct->maxTextureSize())
    return nullptr;
  sk_sp<GrEmulatedTexture> texture = GrEmulatedTexture::Make(imageInfo.makeColorSpace(nullptr), "");
  if (!texture)
    return nullptr;
  return sk_make_sp<SkSurface_Texture>(sk_ref_sp(direct), std::move(texture),
                                       imageInfo.refColorSpace(), surfaceProps, nullptr);
}

sk_sp<SkSurface> WrapBackendTexture(GrRecordingContext* context,
                                    const GrBackendTexture& backendTexture,
                                    GrSurfaceOrigin,
                                    int,
                                    SkColorType colorType,
                                    sk_sp<SkColorSpace> colorSpace,
                                    const SkSurfaceProps* surfaceProps,
                                    TextureReleaseProc releaseProc,
                                    void* releaseContext) {
  std::function<void()> release;
  if (releaseProc)
    release = [releaseProc, releaseContext] { releaseProc(releaseContext); };
  GrDirectContext* direct = context ? context->asDirectContext() : nullptr;
  GrEmulatedTexture* texture = backendTexture.emulatedTexture();
  if (!direct || direct->abandoned() || !texture || texture->info().colorType() != colorType ||
      !direct->colorTypeSupportedAsSurface(colorType)) {
    if (release)
      release();
    return nullptr;
  }
  return sk_make_sp<SkSurface_Texture>(sk_ref_sp(direct), sk_ref_sp(texture), std::move(colorSpace),
                                       surfaceProps, std::move(release));
}

}  // namespace SkSurfaces
