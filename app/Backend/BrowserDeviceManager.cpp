// Copyright Orvo Studio authors.
#include "BrowserDeviceManager.h"

#include "base/logging.h"

namespace Orvo {

// static
BrowserDeviceManager* BrowserDeviceManager::Get()
{
    static BrowserDeviceManager* manager = new BrowserDeviceManager();
    return manager;
}

void BrowserDeviceManager::Shutdown() { VLOG(1) << "Shutdown: browser devices"; }

} // namespace Orvo
