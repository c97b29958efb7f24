// Copyright Orvo Studio authors.
#pragma once

// The process-wide manager of the browser devices behind browser layers.
//
// Least form: the manager exists and shuts down; browser devices come with
// the browser sources.
//
// Threading: main thread. Created on first use and never destroyed.

namespace Orvo {

class BrowserDeviceManager
{
public:
    static BrowserDeviceManager* Get();

    BrowserDeviceManager(const BrowserDeviceManager&) = delete;
    BrowserDeviceManager& operator=(const BrowserDeviceManager&) = delete;

    // Destroys all devices; none may still have consumers.
    void Shutdown();

private:
    BrowserDeviceManager() = default;
    ~BrowserDeviceManager() = default;
};

} // namespace Orvo
