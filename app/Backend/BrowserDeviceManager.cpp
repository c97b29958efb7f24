// Copyright Orvo Studio authors.
#include "BrowserDeviceManager.h"

#include <utility>

#include "base/logging.h"

namespace Orvo {

BrowserDeviceManager::DebugDeviceInfo::DebugDeviceInfo() = default;
BrowserDeviceManager::DebugDeviceInfo::DebugDeviceInfo(const DebugDeviceInfo&) = default;
BrowserDeviceManager::DebugDeviceInfo& BrowserDeviceManager::DebugDeviceInfo::operator=(
    const DebugDeviceInfo&)
    = default;
BrowserDeviceManager::DebugDeviceInfo::~DebugDeviceInfo() = default;

// static
BrowserDeviceManager* BrowserDeviceManager::Get()
{
    static BrowserDeviceManager* manager = new BrowserDeviceManager();
    return manager;
}

// static
void BrowserDeviceManager::InvalidateFrameMailboxesForRendererShutdown()
{
    // No device exists yet, so no layer holds a frame mailbox.
    VLOG(1) << "Renderer shutdown: no browser frame mailboxes to invalidate";
}

void BrowserDeviceManager::Shutdown() { VLOG(1) << "Shutdown: browser devices"; }

std::vector<BrowserDeviceManager::DebugDeviceInfo> BrowserDeviceManager::GetDebugSnapshot() const
{
    return m_debugDevicesForTesting;
}

void BrowserDeviceManager::SetDebugSnapshotForTesting(std::vector<DebugDeviceInfo> devices)
{
    m_debugDevicesForTesting = std::move(devices);
}

} // namespace Orvo
