// Copyright Orvo Studio authors.
#pragma once

// The per-item state of the offscreen renderer: the item's renderer, its
// presentation structure (a CPU present buffer on the software path, a
// present frame queue on the GPU path), its render frame cache, its frame source
// and whether it is rendered. Scene previews read its frames through
// FramePresenterSink.
//
// Threading: the renderer creates it on the main thread and uses it on the
// render thread; previews call the FramePresenterSink operations from any
// thread. Every field but the frame source is guarded by lock(); the
// renderer's own lock is always taken before it.
// Ownership: reference counted by the renderer and the previews.

#include <memory>

#include "Render/FramePresenterSink.h"
#include "Render/SharedTexture.h"
#include "base/memory/ref_counted.h"
#include "base/synchronization/lock.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSurface.h"
#include "streamcore/frame_source_id.h"

class QSGRenderer;

namespace streamcore {
class RenderFrameCache;
}

namespace Orvo {

class CpuPresentFrameBuffer;
class PresentFrameQueue;

class ItemCaptureContext : public FramePresenterSink,
                           public base::RefCountedThreadSafe<ItemCaptureContext>
{
public:
    static scoped_refptr<ItemCaptureContext> Create(streamcore::FrameSourceID frameSourceId);

    ItemCaptureContext(const ItemCaptureContext&) = delete;
    ItemCaptureContext& operator=(const ItemCaptureContext&) = delete;

    streamcore::FrameSourceID frameSinkSource() const { return m_frameSourceId; }
    void setEnabled(bool enabled);

    // FramePresenterSink:
    bool IsProducerReadyForSwap() override;
    scoped_refptr<SharedTexture> GetNextDisplayTexture() override;
    void RecycleDisplayTexture(scoped_refptr<SharedTexture>&& texture) override;
    QImage GetCurrentDisplayImage() override;

private:
    friend class base::RefCountedThreadSafe<ItemCaptureContext>;
    friend class OSRRender;

    explicit ItemCaptureContext(streamcore::FrameSourceID frameSourceId);
    ~ItemCaptureContext() override;

    base::Lock m_lock;
    std::unique_ptr<QSGRenderer> m_renderer;
    std::unique_ptr<PresentFrameQueue> m_presentQueue;
    std::unique_ptr<CpuPresentFrameBuffer> m_cpuBuffer;
    bool m_enabled = true;
    std::unique_ptr<streamcore::RenderFrameCache> m_renderFrameCache;
    const streamcore::FrameSourceID m_frameSourceId;
};

} // namespace Orvo
