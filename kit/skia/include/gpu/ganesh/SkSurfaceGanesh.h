// Copyright Orvo Studio authors.
#ifndef SkSurfaceGanesh_DEFINED
#define SkSurfaceGanesh_DEFINED

// Surfaces over textures of the (emulated) GPU context.

#include "include/core/SkSurface.h"
#include "include/gpu/GrBackendSurface.h"
#include "include/gpu/GrTypes.h"

class GrRecordingContext;

namespace SkSurfaces {

using TextureReleaseProc = void (*)(void* releaseContext);

// A new texture surface (cleared to transparent); null when the context
// is not a direct context, is abandoned, or the info is not renderable.
sk_sp<SkSurface> RenderTarget(GrRecordingContext* context,
                              skgpu::Budgeted budgeted,
                              const SkImageInfo& imageInfo,
                              int sampleCount = 0,
                              GrSurfaceOrigin surfaceOrigin = kBottomLeft_GrSurfaceOrigin,
                              const SkSurfaceProps* surfaceProps = nullptr,
                              bool shouldCreateWithMips = false);
// A surface drawing into an existing texture; `colorType` must be the
// texture's. `textureReleaseProc` runs when the surface is destroyed
// (also when wrapping fails).
sk_sp<SkSurface> WrapBackendTexture(GrRecordingContext* context,
                                    const GrBackendTexture& backendTexture,
                                    GrSurfaceOrigin origin,
                                    int sampleCnt,
                                    SkColorType colorType,
                                    sk_sp<SkColorSpace> colorSpace,
                                    const SkSurfaceProps* surfaceProps,
                                    TextureReleaseProc textureReleaseProc = nullptr,
                                    void* releaseContext = nullptr);

}  // namespace SkSurfaces

#endif  // SkSurfaceGanesh_DEFINED
