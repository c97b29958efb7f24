// Copyright Orvo Studio authors.
#pragma once

// The Skia render context of an offscreen view: draws on the view's shared
// GPU context, or in software while it has none. It renders no frame of its
// own (the offscreen render loop draws each captured item) and needs no
// glyph caches (the Skia glyph nodes draw text themselves).
//
// Threading: the render thread once the view was prepared for it.
// Ownership: owned by the view's render control; shares the GPU context.

#include <memory>

#include "SkiaSG/render_context.h"

namespace Orvo {

class OffscreenRenderContext final : public SkiaSG::RenderContext
{
    Q_OBJECT

public:
    explicit OffscreenRenderContext(QSGContext* context);
    ~OffscreenRenderContext() override;

    SkiaGpuContext* gpuContext() const override { return m_gpuContext.get(); }
    void setGpuContext(std::shared_ptr<SkiaGpuContext> context);

    void renderNextFrame(QSGRenderer*) override { }
    void invalidateGlyphCaches() override { }
    QSGDistanceFieldGlyphCache* distanceFieldGlyphCache(const QRawFont&, int) override;
    int maxTextureSize() const override { return 2147483647; }

private:
    std::shared_ptr<SkiaGpuContext> m_gpuContext;
};

} // namespace Orvo
