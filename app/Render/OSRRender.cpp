// Copyright Orvo Studio authors.
#include "Render/OSRRender.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"

namespace Orvo {

// static
scoped_refptr<OSRRender> OSRRender::Create(scoped_refptr<base::SingleThreadTaskRunner> taskRunner)
{
    return base::WrapRefCounted(new OSRRender(std::move(taskRunner)));
}

OSRRender::OSRRender(scoped_refptr<base::SingleThreadTaskRunner> taskRunner)
    : m_taskRunner(std::move(taskRunner))
    , m_shuttingDown(std::make_shared<std::atomic<bool>>(false))
{
}

OSRRender::~OSRRender() = default;

void OSRRender::start(base::TimeDelta interval)
{
    CHECK(!m_started);
    m_started = true;
    m_interval = interval;
}

void OSRRender::setRenderInterval(base::TimeDelta interval) { m_interval = interval; }

void OSRRender::beginShutdown() { m_shuttingDown->store(true); }

OSRRender::ShutdownOracle OSRRender::shutdownOracle() const
{
    return base::BindRepeating(
        [](const std::shared_ptr<std::atomic<bool>>& flag) { return flag->load(); }, m_shuttingDown);
}

} // namespace Orvo
