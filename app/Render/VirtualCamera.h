// Copyright Orvo Studio authors.
#pragma once

// The session's virtual camera: the camera device other programs see, fed
// with the main or portrait canvas. Its state tells where installation and
// streaming stand.
//
// Guarantees: start() acts only while Stopped and stop() only while Starting,
// Started or Error; every other state ignores them.
//
// The state machine without a device: start() goes straight to Started and
// stop() to Stopped; nothing is installed and no frames are sent yet. Tests
// set any state through setStateForTesting().
//
// Threading: main thread only.
// Ownership: owned by the session; QML sees it natively owned.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo {

class VirtualCamera : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(Orvo::VirtualCamera::State state READ state NOTIFY stateChanged)

public:
    enum class State {
        NotInstalled = 0,
        Installing,
        AwaitingUserApproval,
        Uninstalling,
        Stopped,
        Starting,
        Started,
        Stopping,
        Error,
    };
    Q_ENUM(State)

    explicit VirtualCamera(QObject* parent = nullptr);
    ~VirtualCamera() override;

    State state() const { return m_state; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

    // A test seam: QML in the application cannot reach it.
    void setStateForTesting(State state);

signals:
    void stateChanged();

private:
    void setState(State state);

    State m_state = State::Stopped;
};

} // namespace Orvo
