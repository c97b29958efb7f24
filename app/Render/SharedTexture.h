// Copyright Orvo Studio authors.
#pragma once

// A GPU texture shared between the render thread, which renders into it,
// and a scene preview, which shows it; its usage says which side has it.
//
// Threading: reference counted across threads; the usage is changed by
// whichever side holds the texture. Ownership: shared.

#include <atomic>

#include "base/memory/ref_counted.h"
#include "streamcore/skia/skia_gpu_context.h"

namespace Orvo {

class SharedTexture : public base::RefCountedThreadSafe<SharedTexture>
{
public:
    enum class Usage { RenderTarget, QueuedForPresent, OnScreen, QueuedForReturn };

    explicit SharedTexture(SkiaGpuContext::BackendTexture texture)
        : m_texture(std::move(texture))
    {
    }

    const SkiaGpuContext::BackendTexture& texture() const { return m_texture; }
    Usage usage() const { return m_usage.load(); }
    void setUsage(Usage usage) { m_usage.store(usage); }

private:
    friend class base::RefCountedThreadSafe<SharedTexture>;
    ~SharedTexture() = default;

    const SkiaGpuContext::BackendTexture m_texture;
    std::atomic<Usage> m_usage { Usage::RenderTarget };
};

} // namespace Orvo
