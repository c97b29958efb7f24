// Copyright Orvo Studio authors.
#pragma once

// The GPU path's hand-over of one captured view's frames to its scene
// previews: cycles shared textures between being rendered into, waiting to
// be shown (at most one) and being shown, so steady rendering creates no
// texture. Textures of another size than the queue's, and expired ones, are
// dropped when met.
//
// Threading: no lock of its own; its owner (the capture context) calls it
// under its lock. Ownership: owned by the capture context; shares the
// texture manager.

#include "Render/SharedTexture.h"
#include "Render/SharedTextureManager.h"
#include "base/memory/scoped_refptr.h"
#include "include/core/SkSize.h"

#include <deque>
#include <optional>

class SkiaGpuContext;

namespace Orvo {

class PresentFrameQueue
{
public:
    PresentFrameQueue(scoped_refptr<SharedTextureManager> textureManager, SkISize size);
    ~PresentFrameQueue();

    PresentFrameQueue(const PresentFrameQueue&) = delete;
    PresentFrameQueue& operator=(const PresentFrameQueue&) = delete;

    void Resize(SkISize size) { m_size = size; }
    SkISize size() const { return m_size; }
    // A texture of the queue's size to render into; null for an empty size or
    // when the GPU refuses a new one.
    scoped_refptr<SharedTexture> GetNextRenderBuffer(SkiaGpuContext& context);
    // A render texture that was not presented.
    void ReturnRenderBuffer(scoped_refptr<SharedTexture>&& texture);
    // Publishes a rendered texture; one still waiting goes back to the free
    // list. Always true.
    bool SwapPresentBuffer(scoped_refptr<SharedTexture>&& texture);
    bool IsNextDisplayTextureReady() const { return m_nextDisplayTexture.has_value(); }
    scoped_refptr<SharedTexture> GetNextDisplayTexture();
    void ReturnDisplayTexture(scoped_refptr<SharedTexture>&& texture);

private:
    void giveBack(scoped_refptr<SharedTexture>&& texture);

    const scoped_refptr<SharedTextureManager> m_textureManager;
    SkISize m_size;
    std::optional<scoped_refptr<SharedTexture>> m_nextDisplayTexture;
    std::deque<scoped_refptr<SharedTexture>> m_freeRenderBuffers; // Oldest first.
};

} // namespace Orvo
