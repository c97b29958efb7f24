// Copyright Orvo Studio authors.
#include "streamcore/skia/skia_gpu_context.h"

#include <string>

#include "base/check.h"
#include "base/logging.h"
#include "include/core/SkImage.h"
#include "include/gpu/ganesh/SkImageGanesh.h"
#include "include/gpu/ganesh/SkSurfaceGanesh.h"

// static
std::shared_ptr<SkiaGpuContext> SkiaGpuContext::Create() {
  return CreateEmulated();
}

// static
std::shared_ptr<SkiaGpuContext> SkiaGpuContext::CreateEmulated() {
  return std::make_shared<SkiaGpuContext>(GrDirectContexts::MakeEmulated());
}

// static
std::shared_ptr<SkiaGpuContext> SkiaGpuContext::CreateMock() {
  return std::make_shared<SkiaGpuContext>(GrDirectContext::MakeMock(nullptr));
}

SkiaGpuContext::SkiaGpuContext(sk_sp<GrDirectContext> ganesh_context)
    : ganesh_context_(std::move(ganesh_context)) {}

SkiaGpuContext::~SkiaGpuContext() = default;

std::optional<SkiaGpuContext::BackendTexture>
SkiaGpuContext::CreateBackendTexture(SkISize size, SkColorType color_type, std::string_view name) {
  CHECK(color_type == kRGBA_8888_SkColorType || color_type == kBGRA_8888_SkColorType)
      << "Backend textures are RGBA or BGRA 8888";
  if (!ganesh_context_) {
    LOG(ERROR) << "Failed to create backend texture";
    return std::nullopt;
  }
  GrBackendTexture texture = ganesh_context_->createBackendTexture(
      size.width(), size.height(), color_type, skgpu::Mipmapped::kNo, GrRenderable::kYes,
      skgpu::Protected::kNo, std::string(name));
  if (!texture.isValid()) {
    LOG(ERROR) << "Failed to create backend texture";
    return std::nullopt;
  }
  return BackendTexture{size, color_type, std::move(texture)};
}

sk_sp<SkSurface> SkiaGpuContext::WrapBackendTexture(const BackendTexture& texture) {
  CHECK(ganesh_context_.get());
  if (!texture.texture.isValid()) {
    LOG(ERROR) << "Failed to create backend texture";
    return nullptr;
  }
  // The surface shares the texture; the record keeps its own reference.
  sk_sp<SkSurface> surface = SkSurfaces::WrapBackendTexture(
      ganesh_context_.get(), texture.texture, kTopLeft_GrSurfaceOrigin, /*sampleCnt=*/0,
      kBGRA_8888_SkColorType, SkColorSpace::MakeSRGB(), /*surfaceProps=*/nullptr);
  if (!surface)
    LOG(ERROR) << "Failed to create SkSurface from backend texture";
  return surface;
}

sk_sp<SkImage> SkiaGpuContext::TextureFromYUVAPixmaps(const SkYUVAPixmaps& pixmaps,
                                                      sk_sp<SkColorSpace> color_space) {
  if (!ganesh_context_)
    return nullptr;
  return SkImages::TextureFromYUVAPixmaps(ganesh_context_.get(), pixmaps, skgpu::Mipmapped::kNo,
                                          /*limitToMaxTextureSize=*/false, std::move(color_space));
}
