// Copyright Orvo Studio authors.
#include "Render/VirtualCamera.h"

#include <cmath>

#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>

#include "UserActions.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/threading/thread.h"
#include "streamcore/frame_tracker.h"
#include "streamcore/virtual_camera_frame_timing.h"

namespace Orvo {

namespace {

const char* stateName(VirtualCamera::State state)
{
    return QMetaEnum::fromType<VirtualCamera::State>().valueToKey(static_cast<int>(state));
}

// A callback for the camera thread that runs `method` on the main sequence,
// unless the camera is gone by then.
template <typename... Args>
base::OnceCallback<void(Args...)> postToMain(scoped_refptr<base::SequencedTaskRunner> runner,
                                             base::WeakPtr<VirtualCamera> camera,
                                             void (VirtualCamera::*method)(Args...))
{
    return base::BindOnce(
        [](scoped_refptr<base::SequencedTaskRunner> runner, base::WeakPtr<VirtualCamera> camera,
           void (VirtualCamera::*method)(Args...), Args... args) {
            runner->PostTask(FROM_HERE, base::BindOnce(method, camera, args...));
        },
        std::move(runner), std::move(camera), method);
}

} // namespace

VirtualCamera::VirtualCamera(QObject* parent)
    : QObject(parent)
    , m_taskRunner(base::SequencedTaskRunner::HasCurrentDefault()
              ? base::SequencedTaskRunner::GetCurrentDefault()
              : nullptr)
    , m_thread(std::make_unique<base::Thread>("Virtual Camera thread"))
{
}

VirtualCamera::~VirtualCamera()
{
    if (m_state == State::Started)
        stop();
    m_weakFactory.InvalidateWeakPtrs();
    if (m_frameSink)
        m_frameSink->DetachCaptureClient(this);
    {
        std::lock_guard lock(m_frameLock);
        m_gate.reset();
        m_camera.Reset();
    }
    m_thread->Stop();
}

QString VirtualCamera::errorText(streamcore::VirtualCamera::Error error)
{
    using Error = streamcore::VirtualCamera::Error;
    switch (error) {
    case Error::kInvalidFrameSize:
        return QStringLiteral("Invalid frame size, frame width and height must be greater than "
                              "zero and a multiple of four.");
    case Error::kInvalidFrameRate:
        return QStringLiteral("Invalid frame rate, frame rate must be some value greater than zero.");
    case Error::kStartFailed:
        return QStringLiteral("Failed to start for unkown reason.");
    case Error::kInternalError:
        return QStringLiteral("Internal virtual camera error.");
    case Error::kIncompatibleExtension:
        return QStringLiteral("The installed virtual camera extension is outdated or incompatible. "
                              "Update the virtual camera extension and try again.");
    case Error::kConnectionFailed:
        return QStringLiteral("Orvo Studio could not connect to the installed virtual camera. "
                              "Restart Orvo Studio and try again. If the problem continues, verify "
                              "that the virtual camera is enabled in Orvo Studio's settings.");
    }
    return QStringLiteral("Internal virtual camera error.");
}

void VirtualCamera::setState(State state)
{
    if (m_state == state)
        return;
    LOG(INFO) << "Virtual camera state changed from " << stateName(m_state) << " to "
              << stateName(state) << ".";
    m_state = state;
    emit stateChanged();
}

void VirtualCamera::setErrorMessage(const QString& message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void VirtualCamera::installVirtualCamera()
{
    LOG(WARNING) << "Unable to install or update virtual camera from state '" << stateName(m_state)
                 << "'.";
}

void VirtualCamera::uninstallVirtualCamera()
{
    LOG(WARNING) << "Unable to uninstall virtual camera from state '" << stateName(m_state) << "'.";
}

void VirtualCamera::start()
{
    if (m_state != State::Stopped) {
        LOG(WARNING) << "Unable to start virtual camera. Virtual camera must be in a 'Stopped' "
                        "state to start but was in a '"
                     << stateName(m_state) << "' state.";
        return;
    }
    if (!m_frameSink) {
        LOG(ERROR) << "Virtual Camera frame sink not configured.";
        onError(streamcore::VirtualCamera::Error::kInternalError);
        return;
    }
    // The runner of the main thread, which a camera made before the
    // application's task runners existed did not find.
    if (!m_taskRunner)
        m_taskRunner = base::SequencedTaskRunner::GetCurrentDefault();
    setState(State::Starting);
    RecordInteraction(u"startVirtualCamera",
                      QJsonObject{{QStringLiteral("vertical"), m_frameSize.width() < m_frameSize.height()}});
    m_thread->Start();
    checkIfThreadStarted();
}

void VirtualCamera::checkIfThreadStarted()
{
    CHECK(m_state == State::Starting);
    if (!m_thread->IsRunning() || !m_thread->task_runner()) {
        m_taskRunner->PostDelayedTask(
            FROM_HERE,
            base::BindOnce(&VirtualCamera::checkIfThreadStarted, m_weakFactory.GetWeakPtr()),
            base::Milliseconds(1));
        return;
    }
    m_cameraTaskRunner = m_thread->task_runner();
    streamcore::VirtualCamera::Options options;
    options.format = streamcore::VirtualCamera::GetOutputFormat(
        {gfx::Size(m_frameSize.width(), m_frameSize.height()), static_cast<float>(m_frameRate)});
    options.on_started = postToMain(m_taskRunner, m_weakFactory.GetWeakPtr(), &VirtualCamera::onStarted);
    options.on_stopped = postToMain(m_taskRunner, m_weakFactory.GetWeakPtr(), &VirtualCamera::onStopped);
    options.on_error = postToMain(m_taskRunner, m_weakFactory.GetWeakPtr(), &VirtualCamera::onError);
    std::lock_guard lock(m_frameLock);
    m_camera = streamcore::VirtualCamera::Create(m_cameraTaskRunner, std::move(options));
    m_gate = std::make_shared<SubmissionGate>();
}

void VirtualCamera::onStarted()
{
    setState(State::Started);
    if (m_restartPending) {
        stop();
        return;
    }
    const auto format = streamcore::VirtualCamera::GetOutputFormat(
        {gfx::Size(m_frameSize.width(), m_frameSize.height()), static_cast<float>(m_frameRate)});
    const gfx::Size size(std::max(format.size.width(), 0), std::max(format.size.height(), 0));
    m_frameSink->AttachCaptureClient(this, m_frameSourceId,
                                     streamcore::CapturableFrameSink::MemoryPreference::kCPU, size,
                                     streamcore::VirtualCameraMinimumFrameInterval(format.frame_rate),
                                     false);
}

void VirtualCamera::stop()
{
    if (m_state == State::Started) {
        setState(State::Stopping);
        RecordInteraction(u"stopVirtualCamera");
        if (m_frameSink)
            m_frameSink->DetachCaptureClient(this);
        std::lock_guard lock(m_frameLock);
        m_camera.Reset();
        m_gate.reset();
        return;
    }
    if (m_state == State::Error) {
        setState(State::Stopped);
        setErrorMessage(QString());
        return;
    }
    LOG(WARNING) << "Unable to stop virtual camera from state '" << stateName(m_state) << "'.";
}

void VirtualCamera::onStopped()
{
    const bool restart = std::exchange(m_restartPending, false);
    setState(State::Stopped);
    tearDown();
    if (restart)
        start();
}

void VirtualCamera::onError(streamcore::VirtualCamera::Error error)
{
    setState(error == streamcore::VirtualCamera::Error::kIncompatibleExtension ? State::NotInstalled
                                                                              : State::Error);
    m_restartPending = false;
    const QString text = errorText(error);
    setErrorMessage(text);
    RecordInteraction(u"stopVirtualCamera", QJsonObject{{QStringLiteral("error"), text}});
    tearDown();
}

void VirtualCamera::tearDown()
{
    if (m_frameSink)
        m_frameSink->DetachCaptureClient(this);
    {
        std::lock_guard lock(m_frameLock);
        m_camera.Reset();
        m_gate.reset();
    }
    m_cameraTaskRunner.reset();
    m_thread->Stop();
}

void VirtualCamera::reconfigure()
{
    if (m_state == State::Starting || m_state == State::Stopping) {
        m_restartPending = true;
    } else if (m_state == State::Started) {
        m_restartPending = true;
        stop();
    }
}

void VirtualCamera::setFrameSize(QSize size)
{
    if (m_frameSize == size)
        return;
    m_frameSize = size;
    emit frameSizeChanged();
    reconfigure();
}

void VirtualCamera::setFrameRate(double rate)
{
    if (m_frameRate == rate) // A rate that is not a number always counts as changed.
        return;
    m_frameRate = rate;
    emit frameRateChanged();
    reconfigure();
}

void VirtualCamera::setFrameSinkParams(scoped_refptr<streamcore::CapturableFrameSink> sink,
                                       streamcore::FrameSourceID source)
{
    CHECK(sink);
    if (sink == m_frameSink && source == m_frameSourceId)
        return;
    reconfigure();
    m_frameSink = std::move(sink);
    m_frameSourceId = source;
}

void VirtualCamera::OnFrameReady(scoped_refptr<streamcore::TrackedVideoFrame> frame)
{
    std::lock_guard lock(m_frameLock);
    if (m_camera.is_null() || !m_gate)
        return;
    bool expected = false;
    if (!m_gate->inFlight.compare_exchange_strong(expected, true))
        return; // One frame at a time: the backend is still busy with the last one.
    m_camera.AsyncCall(&streamcore::VirtualCamera::OnFrameReady).WithArgs(std::move(frame));
    // Runs after the frame on the camera's sequence; holds this run's gate, so
    // a late reopening never opens the gate of a later run.
    m_cameraTaskRunner->PostTask(FROM_HERE, base::BindOnce([](std::shared_ptr<SubmissionGate> gate) {
                                     gate->inFlight = false;
                                 },
                                                           m_gate));
}

} // namespace Orvo
