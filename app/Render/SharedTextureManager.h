// Copyright Orvo Studio authors.
#pragma once

// Makes the shared textures of one present queue on the render thread's GPU
// context and can expire every texture it made (they are then dropped
// wherever they are met, never reused).
//
// Threading: CreateTexture() on the render thread; ExpireAll() from any
// thread. Ownership: reference counted by the present queues.

#include <atomic>
#include <memory>

#include "Render/SharedTexture.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"

namespace Orvo {

class SharedTextureManager : public base::RefCountedThreadSafe<SharedTextureManager>
{
public:
    SharedTextureManager();

    // A BGRA render-target texture of `size` (RenderTarget usage); null when
    // the GPU refuses.
    scoped_refptr<SharedTexture> CreateTexture(SkiaGpuContext& context, SkISize size);
    void ExpireAll();

private:
    friend class base::RefCountedThreadSafe<SharedTextureManager>;
    ~SharedTextureManager();

    base::Lock m_lock;
    std::shared_ptr<std::atomic<bool>> m_expired; // Guarded by m_lock.
};

} // namespace Orvo
