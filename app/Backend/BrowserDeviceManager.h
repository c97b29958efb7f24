// Copyright Orvo Studio authors.
#pragma once

// The process-wide manager of the browser devices behind browser layers:
// layers that ask for the same page, size and frame rate and allow sharing
// share one offscreen browser window.
//
// The manager exists, shuts down, has no frame mailboxes to invalidate and
// lists its devices for diagnostics, but holds none yet: no browser source
// makes devices, consumers or activity states. GetDebugSnapshot() returns
// the records a test set, which carry what the manager fills in from its
// devices. The two activity states are plain numbers until the browser
// window host has a state type of its own (same values).
//
// Threading: main thread. Created on first use and never destroyed.

#include <string>
#include <vector>

#include <QtCore/QSize>

#include "base/time/time.h"

namespace Orvo {

class BrowserDeviceManager
{
public:
    // One device, as the diagnostics show it.
    struct DebugDeviceInfo
    {
        DebugDeviceInfo();
        DebugDeviceInfo(const DebugDeviceInfo&);
        DebugDeviceInfo& operator=(const DebugDeviceInfo&);
        ~DebugDeviceInfo();

        // The key: page address, size and frame rate; shareable when the key
        // has no owner.
        std::string url;
        QSize size;
        int frame_rate = 0;
        bool shareable = true;
        int consumer_count = 0;
        std::vector<std::string> consumer_labels;
        // Activity states: 0 visible, 1 background capture, 2 hidden, 3 audio
        // only, 4 suspended, 5 prewarmed. The target is what the consumers
        // want now, the effective one what the window was last told.
        int target_state = 2;
        int effective_state = 4;
        // The grace before a lower activity state is applied is running.
        bool downgrade_pending = false;
        bool materialized = false;
        bool has_video_stream = false;
        bool audio_capture_running = false;
        int audio_tap_count = 0;
        // While the device waits, without consumers, to be destroyed: the time
        // left (zero or more); otherwise TimeDelta::Min().
        base::TimeDelta idle_grace_remaining = base::TimeDelta::Min();
    };

    static BrowserDeviceManager* Get();

    BrowserDeviceManager(const BrowserDeviceManager&) = delete;
    BrowserDeviceManager& operator=(const BrowserDeviceManager&) = delete;

    // Before the renderer goes away, so that no browser layer hands it a
    // frame of the old renderer. Called by the session's destruction.
    static void InvalidateFrameMailboxesForRendererShutdown();

    // Destroys all devices; none may still have consumers.
    void Shutdown();

    // One record per device, in key order.
    std::vector<DebugDeviceInfo> GetDebugSnapshot() const;

    // Until the manager holds devices: what GetDebugSnapshot() returns.
    void SetDebugSnapshotForTesting(std::vector<DebugDeviceInfo> devices);

private:
    BrowserDeviceManager() = default;
    ~BrowserDeviceManager() = default;

    std::vector<DebugDeviceInfo> m_debugDevicesForTesting;
};

} // namespace Orvo
