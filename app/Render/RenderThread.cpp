// Copyright Orvo Studio authors.
#include "Render/RenderThread.h"

#include "base/no_destructor.h"

namespace Orvo {

// static
RenderThread* RenderThread::GetInstance()
{
    static base::NoDestructor<RenderThread> instance;
    return instance.get();
}

RenderThread::RenderThread() = default;

RenderThread::~RenderThread() = default;

} // namespace Orvo
