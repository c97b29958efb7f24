// Copyright Orvo Studio authors.
#pragma once

// The session's system service: facts about the machine (CPU, GPU, displays, memory) and process
// monitoring, as QML reads them.
//
// The QML singleton and its place in the session. Of the machine's facts it
// holds the camera enumeration of the camera capture service, the displays
// (RandR, read off this thread) and the windows (the window monitor) that
// can be captured, and the full-screen window; no other system facts or
// monitors yet. Without an X display the capture lists are empty.
//
// Threading: main thread only.
// Ownership: one per session, a QObject child of the session, so it goes
// with the session; QML gets it natively owned from create().

#include <map>
#include <optional>
#include <vector>
#include <memory>

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Backend/CaptureSource.h"
#include "base/memory/weak_ptr.h"
#include "streamcore/capture/desktop/window_monitor_observer.h"
#include "streamcore/capture/desktop/window_monitor_service.h"
#include "streamcore/capture/video/video_capture_device_info.h"
#include "ui/display/display.h"

class QQmlEngine;
class QJSEngine;

namespace media {
class PulseDeviceMonitor;
}

namespace Orvo {

class System : public QObject, public streamcore::WindowMonitorObserver
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList captureSources READ captureSources NOTIFY captureSourcesChanged)
    Q_PROPERTY(bool hasFullscreenWindow READ hasFullscreenWindow NOTIFY fullscreenStateChanged)

public:
    // Makes the session's instance at its start-up (the one Get() returns;
    // QML may have asked for it first). A session must exist.
    static System* Create();
    // The session's instance, made on first use; a session must exist.
    static System* Get();
    // QML singleton factory: the session's instance, natively owned.
    static System* create(QQmlEngine*, QJSEngine*);

    ~System() override;

    // Asks the camera capture service for the cameras again; the held list
    // is dropped until the answer arrives (vcdInfoListChanged). Skipped in
    // headless mode and while a refresh runs.
    Q_INVOKABLE void refreshVCDInfo();
    // The latest camera enumeration, in the service's order; empty while
    // none is held.
    std::vector<streamcore::VideoCaptureDeviceInfo> vcdInfoList() const;
    bool hasVCDInfoList() const { return m_vcdInfoList.has_value(); }
    // Asks for the displays to be queried again; the capture sources change
    // later, when the answer arrives.
    Q_INVOKABLE void refreshCaptureSources();
    // The displays and windows that can be captured: displays first (in
    // the RandR order, primary first), then windows in stacking order.
    QVariantList captureSources() const;
    // The connected displays as last read (none before the first answer).
    const std::vector<display::Display>& displays() const { return m_displays; }
    bool hasFullscreenWindow() const { return m_fullscreenWindow != nullptr; }
    // Whether the window monitor has reported the windows at least once.
    bool hasWindowList() const { return m_hasWindowList; }
    // The listed window of that X id, or of that title (the topmost), as a
    // window source.
    std::optional<CaptureSource> findWindow(int64_t id) const;
    std::optional<CaptureSource> findWindowByTitle(const QString& title) const;
    // The full-screen window as a window source, or a default source.
    CaptureSource fullscreenWindow() const;

    // The display and the window capture sources held now, each entry a
    // capture source record.
    QVariantList getDisplaysForTesting() const;
    QVariantList getWindowsForTesting() const;

    // Follows the audio devices of the PulseAudio server: a burst of
    // changes asks the audio context model for its device lists once, on
    // the main thread. Nothing to follow without a server.
    void watchAudioDevices();

signals:
    void vcdInfoListChanged();
    void captureSourcesChanged();
    void fullscreenStateChanged();

private:
    explicit System(QObject* parent);
    void startWindowMonitor();
    void OnDevicesChanged();
    void onDisplaysRead(std::vector<display::Display> displays);
    CaptureSource windowSource(const streamcore::WindowState& window) const;
    void OnWindowChanges(const streamcore::WindowChanges& changes) override;
    void OnFullscreenChanged(scoped_refptr<streamcore::WindowState> window) override;

    std::vector<display::Display> m_displays;
    // Listed windows by X window id, in stacking order through `layer`.
    std::map<int64_t, scoped_refptr<streamcore::WindowState>> m_windows;
    scoped_refptr<streamcore::WindowState> m_fullscreenWindow;
    bool m_hasWindowList = false;
    scoped_refptr<streamcore::WindowMonitorService> m_windowMonitor;
    void onVCDInfoReceived(std::vector<streamcore::VideoCaptureDeviceInfo> list);

    std::optional<std::vector<streamcore::VideoCaptureDeviceInfo>> m_vcdInfoList;
    bool m_vcdRefreshRunning = false;

    QTimer m_audioDeviceDebounce;
    // Goes before the timer its events start.
    std::unique_ptr<media::PulseDeviceMonitor> m_audioDeviceMonitor;
    base::WeakPtrFactory<System> m_weakFactory { this };
};

} // namespace Orvo
