// Copyright Orvo Studio authors.
#pragma once

// The session's system service: facts about the machine (CPU, GPU, displays, memory) and process monitoring, as QML reads them.
//
// The QML singleton and its place in the session. Of the machine's facts it
// holds the camera enumeration of the camera capture service; no other
// system facts or monitors yet. It holds no capture sources: refreshCaptureSources() has
// no display monitor to ask, and both test lists are empty.
//
// Threading: main thread only.
// Ownership: one per session, a QObject child of the session, so it goes
// with the session; QML gets it natively owned from create().

#include <optional>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include "base/memory/weak_ptr.h"
#include "streamcore/capture/video/video_capture_device_info.h"

class QQmlEngine;
class QJSEngine;

namespace Orvo {

class System : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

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
    // The display and the window capture sources held now, each entry a
    // capture source record.
    QVariantList getDisplaysForTesting() const;
    QVariantList getWindowsForTesting() const;

signals:
    void vcdInfoListChanged();

private:
    explicit System(QObject* parent);
    void onVCDInfoReceived(std::vector<streamcore::VideoCaptureDeviceInfo> list);

    std::optional<std::vector<streamcore::VideoCaptureDeviceInfo>> m_vcdInfoList;
    bool m_vcdRefreshRunning = false;
    base::WeakPtrFactory<System> m_weakFactory { this };
};

} // namespace Orvo
