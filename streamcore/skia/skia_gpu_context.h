// Copyright Orvo Studio authors.
#ifndef STREAMCORE_SKIA_SKIA_GPU_CONTEXT_H_
#define STREAMCORE_SKIA_SKIA_GPU_CONTEXT_H_

// The GPU as the offscreen renderer and the frame producers of its thread
// reach it: Skia's direct context on the platform's GPU device. On this
// platform the device is the emulated GPU of kit/skia (textures in system
// memory, work executed in order on the GPU's own thread), so there is no
// device or queue object beside the direct context.
//
// Guarantees: none of the factories fail by themselves; a context whose
// direct context is missing or abandoned is detected by its users (the GPU
// work manager reports its work as failed).
// Threading: no lock. Created and used on one thread (the render thread);
// the shared pointer only governs lifetime.
// Ownership: shared by the renderer, its Quick view, the GPU work manager
// and whatever draws or converts frames on the render thread.

#include <memory>
#include <optional>
#include <string_view>

#include "include/core/SkColorSpace.h"
#include "include/core/SkColorType.h"
#include "include/core/SkISize.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSurface.h"
#include "include/gpu/GrBackendSurface.h"
#include "include/gpu/GrDirectContext.h"

class SkImage;
class SkYUVAPixmaps;

class SkiaGpuContext {
 public:
  struct BackendTexture {
    SkISize size = SkISize::MakeEmpty();
    SkColorType color_type = kUnknown_SkColorType;
    GrBackendTexture texture;
  };

  // The platform's context: the emulated GPU here.
  static std::shared_ptr<SkiaGpuContext> Create();
  static std::shared_ptr<SkiaGpuContext> CreateEmulated();
  // Skia's mock backend (2048-pixel texture limit).
  static std::shared_ptr<SkiaGpuContext> CreateMock();

  explicit SkiaGpuContext(sk_sp<GrDirectContext> ganesh_context);
  SkiaGpuContext(const SkiaGpuContext&) = delete;
  SkiaGpuContext& operator=(const SkiaGpuContext&) = delete;
  ~SkiaGpuContext();

  GrDirectContext* ganesh_context() const { return ganesh_context_.get(); }

  // A sampled, renderable texture labelled `name` (NUL-terminated). Only
  // the RGBA and BGRA 8888 colour types are allowed (anything else is our
  // bug). Empty, with an error logged, when the GPU refuses.
  std::optional<BackendTexture> CreateBackendTexture(SkISize size,
                                                     SkColorType color_type,
                                                     std::string_view name);
  // A BGRA 8888, sRGB, top-left surface drawing into `texture`; null (error
  // logged) when the texture is invalid or the wrap is refused. The direct
  // context must exist.
  sk_sp<SkSurface> WrapBackendTexture(const BackendTexture& texture);
  // A texture image of the planes; null when Skia refuses.
  sk_sp<SkImage> TextureFromYUVAPixmaps(const SkYUVAPixmaps& pixmaps,
                                        sk_sp<SkColorSpace> color_space);

 private:
  sk_sp<GrDirectContext> ganesh_context_;
};

#endif  // STREAMCORE_SKIA_SKIA_GPU_CONTEXT_H_
