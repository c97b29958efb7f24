// Copyright Orvo Studio authors.
#include "Render/ItemCaptureContext.h"

#include <QtQuick/private/qsgrenderer_p.h>

#include "Render/CpuPresentFrameBuffer.h"
#include "Render/PresentFrameQueue.h"
#include "streamcore/render_frame_cache.h"

namespace Orvo {

// static
scoped_refptr<ItemCaptureContext> ItemCaptureContext::Create(
    streamcore::FrameSourceID frameSourceId)
{
    return base::WrapRefCounted(new ItemCaptureContext(frameSourceId));
}

ItemCaptureContext::ItemCaptureContext(streamcore::FrameSourceID frameSourceId)
    : m_renderFrameCache(streamcore::RenderFrameCache::Create())
    , m_frameSourceId(frameSourceId)
{
}

ItemCaptureContext::~ItemCaptureContext() = default;

void ItemCaptureContext::setEnabled(bool enabled)
{
    base::AutoLock hold(m_lock);
    m_enabled = enabled;
}

bool ItemCaptureContext::IsProducerReadyForSwap()
{
    base::AutoLock hold(m_lock);
    return m_presentQueue && m_presentQueue->IsNextDisplayTextureReady();
}

scoped_refptr<SharedTexture> ItemCaptureContext::GetNextDisplayTexture()
{
    base::AutoLock hold(m_lock);
    return m_presentQueue ? m_presentQueue->GetNextDisplayTexture() : nullptr;
}

void ItemCaptureContext::RecycleDisplayTexture(scoped_refptr<SharedTexture>&& texture)
{
    base::AutoLock hold(m_lock);
    if (m_presentQueue)
        m_presentQueue->ReturnDisplayTexture(std::move(texture));
    else
        texture = nullptr;
}

QImage ItemCaptureContext::GetCurrentDisplayImage()
{
    base::AutoLock hold(m_lock);
    return m_cpuBuffer ? m_cpuBuffer->GetCurrentDisplayImage() : QImage();
}

} // namespace Orvo
