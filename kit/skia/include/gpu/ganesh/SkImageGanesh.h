// Copyright Orvo Studio authors.
#ifndef SkImageGanesh_DEFINED
#define SkImageGanesh_DEFINED

// Images over textures of the (emulated) GPU context.

#include "include/core/SkImage.h"
#include "include/gpu/GrBackendSurface.h"
#include "include/gpu/GrTypes.h"

class GrRecordingContext;
class SkYUVAPixmaps;

namespace SkImages {

using TextureReleaseProc = void (*)(void* releaseContext);

// An image over an existing texture (not copied); `releaseProc` runs when
// the image is destroyed.
sk_sp<SkImage> BorrowTextureFrom(GrRecordingContext* context,
                                 const GrBackendTexture& backendTexture,
                                 GrSurfaceOrigin origin,
                                 SkColorType colorType,
                                 SkAlphaType alphaType,
                                 sk_sp<SkColorSpace> colorSpace,
                                 TextureReleaseProc textureReleaseProc = nullptr,
                                 void* releaseContext = nullptr);
// A texture copy of `image` on the context (the image itself when it
// already is one of the context's).
sk_sp<SkImage> TextureFromImage(GrDirectContext* context,
                                const SkImage* image,
                                skgpu::Mipmapped mipmapped = skgpu::Mipmapped::kNo,
                                skgpu::Budgeted budgeted = skgpu::Budgeted::kYes);
// Converts YUV(A) planes to an RGBA texture image in `imageColorSpace`.
sk_sp<SkImage> TextureFromYUVAPixmaps(GrRecordingContext* context,
                                      const SkYUVAPixmaps& pixmaps,
                                      skgpu::Mipmapped buildMips,
                                      bool limitToMaxTextureSize,
                                      sk_sp<SkColorSpace> imageColorSpace);

}  // namespace SkImages

#endif  // SkImageGanesh_DEFINED
