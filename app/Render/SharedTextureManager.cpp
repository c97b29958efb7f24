// Copyright Orvo Studio authors.
#include "Render/SharedTextureManager.h"

namespace Orvo {

SharedTextureManager::SharedTextureManager()
    : m_expired(std::make_shared<std::atomic<bool>>(false))
{
}

SharedTextureManager::~SharedTextureManager() = default;

scoped_refptr<SharedTexture> SharedTextureManager::CreateTexture(
    SkiaGpuContext& context, SkISize size)
{
    std::optional<SkiaGpuContext::BackendTexture> texture
        = context.CreateBackendTexture(size, kBGRA_8888_SkColorType, "OSR present texture");
    if (!texture)
        return nullptr;
    base::AutoLock hold(m_lock);
    return base::MakeRefCounted<SharedTexture>(std::move(*texture), m_expired);
}

void SharedTextureManager::ExpireAll()
{
    base::AutoLock hold(m_lock);
    m_expired->store(true);
    m_expired = std::make_shared<std::atomic<bool>>(false);
}

} // namespace Orvo
