// Copyright Orvo Studio authors.
#include "Backend/DisplayCaptureSession.h"

#include <cmath>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/task/bind_post_task.h"
#include "base/task/sequenced_task_runner.h"
#include "modules/desktop_capture/x11/screen_capturer_x11.h"
#include "streamcore/capture/capture_device_service.h"
#include "streamcore/permissions.h"

namespace Orvo {

namespace {

constexpr char kErrorName[] = "Display Capture Session error";

streamcore::Error SessionError(const char* description, streamcore::Error::Category category)
{
    streamcore::Error error;
    error.name = kErrorName;
    error.description = description;
    error.category = category;
    error.severity = streamcore::Error::Severity::kError;
    error.timestamp = base::TimeTicks::Now();
    return error;
}

const char* StateName(DisplayCaptureSession::State state)
{
    switch (state) {
    case DisplayCaptureSession::State::kStopped:
        return "Stopped";
    case DisplayCaptureSession::State::kStarting:
        return "Starting";
    case DisplayCaptureSession::State::kStarted:
        return "Started";
    }
    return "";
}

} // namespace

DisplayCaptureSession::DisplayCaptureSession(QObject* parent)
    : QObject(parent)
    , m_formatChain(std::make_unique<FormatChainModel>())
{
}

DisplayCaptureSession::~DisplayCaptureSession()
{
    stopCapturing();
    m_weakFactory.InvalidateWeakPtrs();
}

std::shared_ptr<const streamcore::CapturedVideoFrame> DisplayCaptureSession::latestFrame() const
{
    return m_relay ? m_relay->Latest() : nullptr;
}

void DisplayCaptureSession::setCaptureCursor(bool capture)
{
    if (capture == m_captureCursor)
        return;
    m_captureCursor = capture;
    emit captureCursorChanged();
    if (m_state == State::kStarted && m_handle)
        m_handle->UpdateCursorCapture(capture);
    else
        m_pendingCaptureCursor = capture;
}

void DisplayCaptureSession::setFrameRate(float frameRate)
{
    if (!std::isfinite(frameRate) || frameRate <= 0) {
        LOG(WARNING) << "Ignoring display capture frame rate " << frameRate;
        return;
    }
    if (frameRate == m_frameRate)
        return;
    m_frameRate = frameRate;
    emit frameRateChanged();
    if (m_state == State::kStarted && m_handle)
        m_handle->UpdateMaxFrameRate(frameRate);
    else
        m_pendingFrameRate = frameRate;
}

void DisplayCaptureSession::setSDRWhiteLevel(float nits)
{
    if (!std::isfinite(nits) || nits == m_sdrWhiteLevel)
        return;
    m_sdrWhiteLevel = nits;
    emit sdrWhiteLevelChanged();
    if (m_state == State::kStarted && m_handle)
        m_handle->UpdateSDRWhiteLevel(nits);
    else
        m_pendingSDRWhiteLevel = nits;
}

void DisplayCaptureSession::setCapturing(bool capturing)
{
    if (capturing == m_isCapturing)
        return;
    m_isCapturing = capturing;
    emit isCapturingChanged();
}

void DisplayCaptureSession::setStateTransitioning(bool transitioning)
{
    if (transitioning == m_isStateTransitioning)
        return;
    m_isStateTransitioning = transitioning;
    emit isStateTransitioningChanged();
}

void DisplayCaptureSession::setShownRelay(scoped_refptr<streamcore::FramePromiseRelay> relay)
{
    if (relay == m_relay)
        return;
    m_relay = std::move(relay);
    emit frameRelayChanged();
}

void DisplayCaptureSession::start(const CaptureSource& source)
{
    if (m_state != State::kStopped)
        stopCapturing();
    CHECK(m_state == State::kStopped)
        << "Expected to be stopped after stopCapturing, but was " << StateName(m_state);
    VLOG(3) << "User requested to capture " << source.ToString().toStdString();
    m_source = source;
    base::expected<void, streamcore::Error> result = startCapturing(source);
    if (!result.has_value()) {
        releaseActiveCaptureState();
        emit stoppedOnError(result.error());
    }
}

void DisplayCaptureSession::stop()
{
    LOG(INFO) << "Requested to stop display capture";
    stopCapturing();
}

base::expected<void, streamcore::Error> DisplayCaptureSession::startCapturing(
    const CaptureSource& source)
{
    m_formatChain->setSnapshot({});
    m_state = State::kStarting;
    setStateTransitioning(true);
    if (!m_canCapture)
        m_canCapture = streamcore::permissions::CheckIfCanCapture(/*prompt=*/true);
    if (!*m_canCapture) {
        return base::unexpected(
            SessionError("Can't start capturing due to insufficient permissions",
                streamcore::Error::Category::kInsufficientPermissions));
    }
    if (source.systemId().isEmpty()) {
        return base::unexpected(SessionError(
            "Invalid capture source specified", streamcore::Error::Category::kUnspecified));
    }
    VLOG(2) << "Requested to start capturing display: " << source.ToString().toStdString();
    bool converted = false;
    const int64_t systemId = source.systemId().toLongLong(&converted);
    if (!converted) {
        LOG(WARNING) << "Converting display ID from string to platform ID was reportedly lossy. "
                        "This could result in the device failing";
    }
    VLOG(2) << " Will open desktop capture device with id: " << systemId
            << " name: " << source.name().toStdString();

    streamcore::VideoCaptureParams params;
    params.requested_format = streamcore::VideoCaptureFormat(
        gfx::Size(3840, 2160), m_frameRate, media::PIXEL_FORMAT_ARGB);
    params.color_space = source.displayColorSpace();
    params.sdr_white_level = m_sdrWhiteLevel;
    // The X11 device converts into NV12 memfd buffers on its own thread.
    params.buffer_type = streamcore::VideoCaptureBufferType::kGpuMemoryBuffer;
    params.resolution_change_policy = streamcore::ResolutionChangePolicy::kAnyWithinLimit;

    streamcore::DesktopCaptureOptions options
        = streamcore::desktop_capture::CreateDesktopCaptureOptions();
    options.set_prefer_cursor_embedded(m_captureCursor);
    options.set_color_space(source.displayColorSpace());
    options.set_sdr_white_level(m_sdrWhiteLevel);

    auto weak = m_weakFactory.GetWeakPtr();
    streamcore::DesktopCaptureDeviceService::Callbacks callbacks;
    callbacks.on_device_metrics_changed = base::BindRepeating(
        [](base::WeakPtr<DisplayCaptureSession> self, streamcore::DesktopProducerId id,
            streamcore::CaptureDeviceMetrics metrics) {
            if (!self || !self->isCurrentProducer(id))
                return;
            if (metrics == self->m_metrics)
                return;
            self->m_metrics = metrics;
            emit self->captureDeviceMetricsChanged();
        },
        weak);
    callbacks.on_status_changed = base::BindRepeating(&DisplayCaptureSession::onStatus, weak);
    callbacks.on_visible_rect_changed = base::BindRepeating(
        [](base::WeakPtr<DisplayCaptureSession> self, streamcore::DesktopProducerId id,
            gfx::Rect rect) {
            if (self && self->isCurrentProducer(id))
                emit self->sourceResized(QSize(rect.width(), rect.height()));
        },
        weak);
    callbacks.on_top_left_changed = base::BindRepeating(
        [](base::WeakPtr<DisplayCaptureSession> self, streamcore::DesktopProducerId id,
            webrtc::DesktopVector point) {
            if (!self || !self->isCurrentProducer(id)
                || QPoint(point.x(), point.y()) == self->m_topLeft)
                return;
            self->m_topLeft = QPoint(point.x(), point.y());
            emit self->topLeftChanged();
        },
        weak);
    callbacks.on_scale_factor_changed = base::BindRepeating(
        [](base::WeakPtr<DisplayCaptureSession> self, streamcore::DesktopProducerId id,
            double factor) {
            if (!self || !self->isCurrentProducer(id) || factor == self->m_scalingFactor)
                return;
            self->m_scalingFactor = factor;
            emit self->scalingFactorChanged();
        },
        weak);
    callbacks.on_format_chain_changed = base::BindRepeating(
        [](base::WeakPtr<DisplayCaptureSession> self, streamcore::DesktopProducerId id,
            streamcore::FormatChainSnapshot snapshot) {
            if (self && self->isCurrentProducer(id))
                self->m_formatChain->setSnapshot(std::move(snapshot));
        },
        weak);

    // X11 captures a display as the whole X screen: every monitor of the
    // screen is one capture.
    const streamcore::DesktopMediaID mediaId = source.isDisplay()
        ? streamcore::DesktopMediaID(streamcore::DesktopMediaID::TYPE_SCREEN,
            webrtc::ScreenCapturerX11::kFullDesktopScreenId)
        : streamcore::DesktopMediaID(streamcore::DesktopMediaID::TYPE_WINDOW, systemId);
    m_mediaId = mediaId;
    const uint64_t generation = ++m_generation;
    streamcore::GetDesktopCaptureDeviceService()
        .AsyncCall(&streamcore::DesktopCaptureDeviceService::CreateDeviceAndStartCapturing)
        .WithArgs(mediaId, options, params, std::move(callbacks))
        .Then(base::BindOnce(&DisplayCaptureSession::onDeviceCreated, weak, generation, mediaId));
    return {};
}

void DisplayCaptureSession::onDeviceCreated(uint64_t generation, streamcore::DesktopMediaID mediaId,
    std::unique_ptr<streamcore::ScopedDesktopCaptureSessionHandle> handle)
{
    if (generation != m_generation || m_state != State::kStarting || !m_mediaId
        || !(*m_mediaId == mediaId))
        return; // The stale handle goes out of scope, which leaves its producer.
    if (!handle) {
        releaseActiveCaptureState();
        emit stoppedOnError(
            SessionError("Failed to create display capture device for unknown reason.",
                streamcore::Error::Category::kUnspecified));
        return;
    }
    setShownRelay(handle->state()->TakeFramePromiseRelay());
    m_handle = std::move(handle);
    m_handle->state()->SetOnSessionUpdatedCallback(base::BindPostTaskToCurrentDefault(
        base::BindRepeating(&DisplayCaptureSession::onSessionUpdated, m_weakFactory.GetWeakPtr())));
    m_handle->ReplayCurrentState();
}

void DisplayCaptureSession::onSessionUpdated(
    streamcore::DesktopProducerId id, scoped_refptr<streamcore::FramePromiseRelay> relay)
{
    if (!m_handle || id != m_handle->state()->capture_device_id())
        return;
    setShownRelay(std::move(relay));
}

bool DisplayCaptureSession::isCurrentProducer(streamcore::DesktopProducerId id) const
{
    return m_handle && m_handle->state()->capture_device_id() == id;
}

void DisplayCaptureSession::onStatus(streamcore::DesktopProducerId id,
    streamcore::CaptureDeviceStatus status, std::optional<streamcore::VideoCaptureError> error)
{
    // A refused request is answered before any handle exists, under the
    // null producer id.
    const bool refused = !m_handle && id.is_null() && m_state == State::kStarting;
    if (!isCurrentProducer(id) && !refused)
        return;
    if (status == streamcore::CaptureDeviceStatus::kStarted)
        onStarted();
    else if (status == streamcore::CaptureDeviceStatus::kError)
        onError(error.value_or(static_cast<streamcore::VideoCaptureError>(0)));
}

void DisplayCaptureSession::onStarted()
{
    if (m_state == State::kStarted)
        return;
    m_state = State::kStarted;
    setCapturing(true);
    setStateTransitioning(false);
    if (m_pendingCaptureCursor)
        m_handle->UpdateCursorCapture(*std::exchange(m_pendingCaptureCursor, std::nullopt));
    if (m_pendingFrameRate)
        m_handle->UpdateMaxFrameRate(*std::exchange(m_pendingFrameRate, std::nullopt));
    if (m_pendingSDRWhiteLevel)
        m_handle->UpdateSDRWhiteLevel(*std::exchange(m_pendingSDRWhiteLevel, std::nullopt));
    emit started();
}

void DisplayCaptureSession::onError(streamcore::VideoCaptureError error)
{
    LOG(ERROR) << " An error occurred while capturing the desktop; capture stopped: "
               << streamcore::ToString(error);
    setCapturing(false);
    releaseActiveCaptureState();
    emit stoppedOnError(SessionError(
        "Capture stopped due to an unknown error.", streamcore::Error::Category::kUnspecified));
}

void DisplayCaptureSession::stopCapturing()
{
    if (m_state == State::kStopped)
        return;
    setCapturing(false);
    m_formatChain->setSnapshot({});
    releaseActiveCaptureState();
    emit stopped();
}

void DisplayCaptureSession::releaseActiveCaptureState()
{
    ++m_generation;
    m_handle.reset();
    m_mediaId.reset();
    if (!(m_metrics == streamcore::CaptureDeviceMetrics {})) {
        m_metrics = {};
        emit captureDeviceMetricsChanged();
    }
    m_pendingCaptureCursor.reset();
    m_pendingFrameRate.reset();
    m_pendingSDRWhiteLevel.reset();
    m_state = State::kStopped;
    setStateTransitioning(false);
}

} // namespace Orvo
