// Copyright Orvo Studio authors.
#pragma once

// The session's system service: facts about the machine (CPU, GPU, displays, memory) and process
// monitoring, as QML reads them.
//
// The QML singleton and its place in the session; it offers no system facts
// or monitors yet. It holds no capture sources: refreshCaptureSources() has
// no display monitor to ask, and both test lists are empty.
//
// Threading: main thread only.
// Ownership: one per session, a QObject child of the session, so it goes
// with the session; QML gets it natively owned from create().

#include <memory>

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace media {
class PulseDeviceMonitor;
}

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

    // Re-reads the state of the virtual camera device. Nothing to read yet.
    Q_INVOKABLE void refreshVCDInfo();
    // Asks for the displays to be queried again; the capture sources change
    // later, when the answer arrives.
    Q_INVOKABLE void refreshCaptureSources();
    // The display and the window capture sources held now, each entry a
    // capture source record.
    QVariantList getDisplaysForTesting() const;
    QVariantList getWindowsForTesting() const;

    // Follows the audio devices of the PulseAudio server: a burst of
    // changes asks the audio context model for its device lists once, on
    // the main thread. Nothing to follow without a server.
    void watchAudioDevices();

private:
    explicit System(QObject* parent);
    void OnDevicesChanged();

    QTimer m_audioDeviceDebounce;
    // Goes before the timer its events start.
    std::unique_ptr<media::PulseDeviceMonitor> m_audioDeviceMonitor;
};

} // namespace Orvo
