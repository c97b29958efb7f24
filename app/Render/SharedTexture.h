// Copyright Orvo Studio authors.
#pragma once

// A GPU texture shared between the render thread, which renders into it,
// and a scene preview, which shows it; its usage says which side has it. A
// texture expires when its manager expires everything it made (the GPU
// context went away): an expired texture is never reused.
//
// Threading: reference counted across threads; the usage is changed by
// whichever side holds the texture. Ownership: shared.

#include <atomic>
#include <memory>

#include "base/memory/ref_counted.h"
#include "include/core/SkSize.h"
#include "streamcore/skia/skia_gpu_context.h"

namespace Orvo {

class SharedTexture : public base::RefCountedThreadSafe<SharedTexture>
{
public:
    enum class Usage { RenderTarget, QueuedForPresent, OnScreen, QueuedForReturn };

    SharedTexture(
        SkiaGpuContext::BackendTexture texture, std::shared_ptr<std::atomic<bool>> expired)
        : m_texture(std::move(texture))
        , m_expired(std::move(expired))
    {
    }

    const SkiaGpuContext::BackendTexture& texture() const { return m_texture; }
    bool isExpired() const { return m_expired && m_expired->load(); }
    // The GPU texture's size; 0 x 0 once expired.
    SkISize size() const { return isExpired() ? SkISize::MakeEmpty() : m_texture.size; }
    Usage usage() const { return m_usage.load(); }
    void setUsage(Usage usage) { m_usage.store(usage); }

private:
    friend class base::RefCountedThreadSafe<SharedTexture>;
    ~SharedTexture() = default;

    const SkiaGpuContext::BackendTexture m_texture;
    const std::shared_ptr<std::atomic<bool>> m_expired;
    std::atomic<Usage> m_usage { Usage::RenderTarget };
};

} // namespace Orvo
