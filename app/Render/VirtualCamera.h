// Copyright Orvo Studio authors.
#pragma once

// The session's virtual camera: the camera device other programs see, fed
// with the frames of one canvas. It receives the canvas's frames from the
// session's capturable frame sink and hands them, one at a time, to a
// streamcore::VirtualCamera backend on the "Virtual Camera thread", started
// for every run and stopped after it.
//
// States: start() acts only while Stopped, stop() while Started or Error;
// every other state refuses with a warning. A backend error ends the run in
// Error (NotInstalled for an incompatible device) with its text in
// errorMessage; stop() leaves Error for Stopped. Changing the frame size, rate
// or source of a running camera stops it and starts it again with the new
// values.
//
// Installation: the device process is treated as installed, so the camera
// starts in Stopped; installVirtualCamera() and uninstallVirtualCamera()
// refuse with a warning until activation records exist.
//
// Threading: main thread (which needs a current task runner from start() on),
// except OnFrameReady (the rendering thread), which
// shares only `m_camera` and `m_gate` with it, under `m_frameLock`.
// Ownership: owned by the session; QML sees it natively owned.

#include <atomic>
#include <memory>
#include <mutex>

#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/threading/sequence_bound.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/frame_source_id.h"
#include "streamcore/virtual_camera.h"

namespace base {
class Thread;
}

namespace Orvo {

class VirtualCamera : public QObject, public streamcore::CapturableFrameSink::Client
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(QSize frameSize READ frameSize WRITE setFrameSize NOTIFY frameSizeChanged)
    Q_PROPERTY(double frameRate READ frameRate WRITE setFrameRate NOTIFY frameRateChanged)
    Q_PROPERTY(Orvo::VirtualCamera::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateAvailableChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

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
    QSize frameSize() const { return m_frameSize; }
    double frameRate() const { return m_frameRate; }
    bool updateAvailable() const { return false; }
    QString errorMessage() const { return m_errorMessage; }

    void setFrameSize(QSize size);
    void setFrameRate(double rate);
    void setFrameSinkParams(scoped_refptr<streamcore::CapturableFrameSink> sink,
                            streamcore::FrameSourceID source);

    Q_INVOKABLE void installVirtualCamera();
    Q_INVOKABLE void uninstallVirtualCamera();
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

    // streamcore::CapturableFrameSink::Client, on the rendering thread.
    void OnFrameReady(scoped_refptr<streamcore::TrackedVideoFrame> frame) override;

    // The text shown for a backend error.
    static QString errorText(streamcore::VirtualCamera::Error error);

signals:
    void frameSizeChanged();
    void frameRateChanged();
    void stateChanged();
    void updateAvailableChanged();
    void errorMessageChanged();

private:
    friend class VirtualCameraTestAccess;

    // Whether a frame is on its way to the backend of one run.
    struct SubmissionGate {
        std::atomic<bool> inFlight{false};
    };

    void setState(State state);
    void checkIfThreadStarted();
    void onStarted();
    void onStopped();
    void onError(streamcore::VirtualCamera::Error error);
    void reconfigure();
    void tearDown();
    void setErrorMessage(const QString& message);

    scoped_refptr<base::SequencedTaskRunner> m_taskRunner;
    QSize m_frameSize{-1, -1};
    double m_frameRate = 0;
    State m_state = State::Stopped;
    QString m_errorMessage;
    scoped_refptr<streamcore::CapturableFrameSink> m_frameSink;
    streamcore::FrameSourceID m_frameSourceId;
    std::unique_ptr<base::Thread> m_thread;
    scoped_refptr<base::SequencedTaskRunner> m_cameraTaskRunner;
    std::mutex m_frameLock;
    base::SequenceBound<streamcore::VirtualCamera> m_camera;
    std::shared_ptr<SubmissionGate> m_gate;
    bool m_restartPending = false;
    base::WeakPtrFactory<VirtualCamera> m_weakFactory{this};
};

} // namespace Orvo
