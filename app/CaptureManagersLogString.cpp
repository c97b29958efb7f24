// Copyright Orvo Studio authors.
#include "CaptureManagersLogString.h"

#include <string_view>
#include <vector>

#include "Backend/BrowserDeviceManager.h"
#include "base/strings/redact_for_logging.h"
#include "base/strings/stringprintf.h"
#include "streamcore/capture/capture_audio_manager.h"

namespace Orvo {

namespace {

// The activity states of a browser window, by their numbers; any other
// number is "unknown".
std::string_view ActivityStateName(int state)
{
    switch (state) {
    case 0:
        return "visible";
    case 1:
        return "background-capture";
    case 2:
        return "hidden";
    case 3:
        return "audio-only";
    case 4:
        return "suspended";
    case 5:
        return "prewarmed";
    default:
        return "unknown";
    }
}

// Labels joined by ", ", the separator written only after text: an empty
// first label leaves no leading separator.
std::string JoinLabels(const std::vector<std::string>& labels)
{
    std::string joined;
    for (const std::string& label : labels) {
        if (!joined.empty())
            joined += ", ";
        joined += label;
    }
    return joined;
}

// Overlay and widget pages often carry an access token in their query; the
// report goes into the log and with feedback, so a page is named by the rule
// of every logged URL.
void AppendBrowserDevice(const BrowserDeviceManager::DebugDeviceInfo& device, std::string* out)
{
    const std::string downgrade = device.downgrade_pending
        ? base::StringPrintf(" (downgrade to %s pending)",
            std::string(ActivityStateName(device.target_state)).c_str())
        : std::string();
    // A saturated delay prints as "inf".
    const std::string destroyIn = device.idle_grace_remaining >= base::TimeDelta()
        ? base::StringPrintf(" destroy-in=%.1fs", device.idle_grace_remaining.InSecondsF())
        : std::string();
    base::StringAppendF(out, "  %s [%dx%d @ %dfps] %s state=%s%s %s%s audio=%s(%d taps)%s\n",
        base::RedactUrlForLogging(device.url).c_str(), device.size.width(), device.size.height(), device.frame_rate,
        device.shareable ? "shareable" : "private",
        std::string(ActivityStateName(device.effective_state)).c_str(), downgrade.c_str(),
        device.materialized ? "materialized" : "not-materialized",
        device.has_video_stream ? " video" : " no-video",
        device.audio_capture_running ? "running" : "idle", device.audio_tap_count,
        destroyIn.c_str());
    base::StringAppendF(out, "    consumers (%d): %s\n", device.consumer_count,
        JoinLabels(device.consumer_labels).c_str());
}

void AppendCaptureAudioSession(
    const streamcore::CaptureAudioManager::DebugEntryInfo& entry, std::string* out)
{
    base::StringAppendF(out, "  %s [%s]%s%s%s listeners=%llu %s\n", entry.key.c_str(),
        entry.state.c_str(), entry.is_cleanup_entry ? " (tearing down)" : "",
        entry.open_deferred ? " (open deferred)" : "",
        entry.has_pending_source_error ? " (SOURCE ERROR pending)" : "",
        static_cast<unsigned long long>(entry.error_listener_count), entry.audio_params.c_str());
    base::StringAppendF(out, "    leases (%llu): %s\n",
        static_cast<unsigned long long>(entry.consumer_count),
        JoinLabels(entry.consumer_labels).c_str());
    base::StringAppendF(out, "    waiters (%llu): %s\n",
        static_cast<unsigned long long>(entry.pending_acquire_count),
        JoinLabels(entry.waiter_labels).c_str());
}

} // namespace

std::string CaptureManagersLogString()
{
    std::string out;
    const std::vector<BrowserDeviceManager::DebugDeviceInfo> devices
        = BrowserDeviceManager::Get()->GetDebugSnapshot();
    base::StringAppendF(&out, "Browser devices (%zu):\n", devices.size());
    for (const BrowserDeviceManager::DebugDeviceInfo& device : devices)
        AppendBrowserDevice(device, &out);

    const std::vector<streamcore::CaptureAudioManager::DebugEntryInfo> entries
        = streamcore::CaptureAudioManager::Get().GetDebugSnapshot();
    base::StringAppendF(&out, "Capture audio sessions (%zu):\n", entries.size());
    for (const streamcore::CaptureAudioManager::DebugEntryInfo& entry : entries)
        AppendCaptureAudioSession(entry, &out);
    return out;
}

} // namespace Orvo
