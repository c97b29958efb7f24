// Copyright Orvo Studio authors.
#include "Render/PresentFrameQueue.h"

#include <string>

#include "base/check.h"
#include "base/logging.h"
#include "base/trace_event/trace_event.h"

namespace Orvo {
namespace {

std::string Mismatch(SkISize have, SkISize want)
{
    return std::to_string(have.width()) + "x" + std::to_string(have.height())
        + " != " + std::to_string(want.width()) + "x" + std::to_string(want.height());
}

} // namespace

PresentFrameQueue::PresentFrameQueue(
    scoped_refptr<SharedTextureManager> textureManager, SkISize size)
    : m_textureManager(std::move(textureManager))
    , m_size(size)
{
    CHECK(m_textureManager) << "texture_manager_";
}

PresentFrameQueue::~PresentFrameQueue() = default;

scoped_refptr<SharedTexture> PresentFrameQueue::GetNextRenderBuffer(SkiaGpuContext& context)
{
    TRACE_EVENT0("renderer", "GetNextRenderBuffer");
    if (m_size.width() <= 0 || m_size.height() <= 0) {
        VLOG(3) << "Invalid empty size buffer request";
        return nullptr;
    }
    while (!m_freeRenderBuffers.empty()) {
        scoped_refptr<SharedTexture> texture = std::move(m_freeRenderBuffers.front());
        m_freeRenderBuffers.pop_front();
        if (texture->isExpired()) {
            LOG(INFO) << "Dropping expired texture";
            continue;
        }
        if (texture->size() == m_size)
            return texture;
        LOG(INFO) << "Dropping queued texture due to size mismatch "
                  << Mismatch(texture->size(), m_size);
    }
    scoped_refptr<SharedTexture> texture = m_textureManager->CreateTexture(context, m_size);
    if (!texture) {
        LOG(ERROR) << "Failed to create backend texture with size " << m_size.width() << "x"
                   << m_size.height();
    }
    return texture;
}

void PresentFrameQueue::ReturnRenderBuffer(scoped_refptr<SharedTexture>&& texture)
{
    TRACE_EVENT0("renderer", "ReturnRenderBuffer");
    giveBack(std::move(texture));
}

bool PresentFrameQueue::SwapPresentBuffer(scoped_refptr<SharedTexture>&& texture)
{
    TRACE_EVENT0("renderer", "SwapPresentBuffer");
    texture->setUsage(SharedTexture::Usage::QueuedForPresent);
    std::optional<scoped_refptr<SharedTexture>> unshown
        = std::exchange(m_nextDisplayTexture, std::move(texture));
    if (unshown && *unshown) {
        (*unshown)->setUsage(SharedTexture::Usage::RenderTarget);
        m_freeRenderBuffers.push_back(std::move(*unshown));
    }
    return true;
}

scoped_refptr<SharedTexture> PresentFrameQueue::GetNextDisplayTexture()
{
    TRACE_EVENT0("renderer", "GetNextDisplayTexture");
    std::optional<scoped_refptr<SharedTexture>> next
        = std::exchange(m_nextDisplayTexture, std::nullopt);
    return next ? std::move(*next) : nullptr;
}

void PresentFrameQueue::ReturnDisplayTexture(scoped_refptr<SharedTexture>&& texture)
{
    TRACE_EVENT0("renderer", "ReturnDisplayTexture");
    giveBack(std::move(texture));
}

void PresentFrameQueue::giveBack(scoped_refptr<SharedTexture>&& texture)
{
    if (!texture) {
        LOG(WARNING) << "No texture to recycle";
        return;
    }
    if (texture->isExpired()) {
        LOG(WARNING) << "Dropping expired texture";
        return;
    }
    if (texture->size() != m_size) {
        LOG(INFO) << "Dropping returned frame due to size mismatch "
                  << Mismatch(texture->size(), m_size);
        return;
    }
    texture->setUsage(SharedTexture::Usage::RenderTarget);
    m_freeRenderBuffers.push_back(std::move(texture));
}

} // namespace Orvo
