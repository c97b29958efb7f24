// Copyright Orvo Studio authors.
#include "Render/OffscreenRenderContext.h"

#include "base/check.h"
#include "streamcore/skia/skia_gpu_context.h"

namespace Orvo {

OffscreenRenderContext::OffscreenRenderContext(QSGContext* context)
    : SkiaSG::RenderContext(context)
{
}

OffscreenRenderContext::~OffscreenRenderContext() = default;

void OffscreenRenderContext::setGpuContext(std::shared_ptr<SkiaGpuContext> context)
{
    m_gpuContext = std::move(context);
}

QSGDistanceFieldGlyphCache* OffscreenRenderContext::distanceFieldGlyphCache(const QRawFont&, int)
{
    CHECK(false) << "The Skia glyph nodes never ask for a distance-field glyph cache";
    return nullptr;
}

} // namespace Orvo
