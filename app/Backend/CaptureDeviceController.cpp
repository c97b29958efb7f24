// Copyright Orvo Studio authors.
#include "Backend/CaptureDeviceController.h"

#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>

#include "Backend/System.h"
#include "Backend/VideoCaptureDeviceListModel.h"
#include "UserActions.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/strings/stringprintf.h"
#include "base/task/bind_post_task.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/capture/capture_device_service.h"

namespace Orvo {

namespace {

bool MetricsAreZero(const streamcore::CaptureDeviceMetrics& metrics)
{
    return metrics == streamcore::CaptureDeviceMetrics {};
}

} // namespace

CaptureDeviceController::CaptureDeviceController(QObject* parent)
    : QObject(parent)
    , m_formatChain(std::make_unique<FormatChainModel>())
{
    if (VideoCaptureDeviceListModel* list = VideoCaptureDeviceListModel::Get()) {
        if (list->isValid()) {
            m_hasValidModel = true;
        } else {
            m_deviceListConnection
                = connect(list, &VideoCaptureDeviceListModel::deviceInfoUpdated, this, [this] {
                      disconnect(m_deviceListConnection);
                      m_hasValidModel = true;
                      emit modelBecameValid();
                  });
        }
    }
    connect(
        this, &CaptureDeviceController::deviceReadyToStart, this, &CaptureDeviceController::start);
}

CaptureDeviceController::~CaptureDeviceController()
{
    m_weakFactory.InvalidateWeakPtrs();
    m_formatChain.reset();
    m_reconfigureTimer.Stop();
    m_boundDescriptor.reset();
    disconnect(m_deviceListConnection);
    m_deviceModel = nullptr;
    m_promiseRelay = nullptr;
    m_shownRelay = nullptr;
    m_sessionHandle.reset();
}

VideoCaptureFormat CaptureDeviceController::currentFormat() const
{
    return m_deviceModel ? m_deviceModel->format() : VideoCaptureFormat();
}

std::shared_ptr<const streamcore::CapturedVideoFrame> CaptureDeviceController::latestFrame() const
{
    return m_shownRelay ? m_shownRelay->Latest() : nullptr;
}

void CaptureDeviceController::showRelay(scoped_refptr<streamcore::FramePromiseRelay> relay)
{
    if (relay == m_shownRelay)
        return;
    m_shownRelay = std::move(relay);
    emit frameRelayChanged();
}

void CaptureDeviceController::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
    if (m_enabled && m_boundDescriptor)
        start();
    else if (!m_enabled && m_status == Status::Live)
        stop();
}

void CaptureDeviceController::setBackgroundEffectEnabled(bool enabled)
{
    // Frames carry no background effect on this system, so both settings
    // show the session's own relay; the switch is kept for the layer.
    m_backgroundEffectEnabled = enabled;
}

void CaptureDeviceController::updateSDRWhiteLevel(float level)
{
    if (level == m_sdrWhiteLevel)
        return;
    m_sdrWhiteLevel = level;
    emit sdrWhiteLevelChanged();
    if (m_sessionHandle)
        m_sessionHandle->UpdateSDRWhiteLevel(level);
}

void CaptureDeviceController::disconnectDevice()
{
    if (VideoCaptureDevice* device = m_deviceModel.get())
        disconnect(device, nullptr, this, nullptr);
}

void CaptureDeviceController::releaseDeviceModel()
{
    if (!m_deviceModel)
        return;
    if (m_sessionHandle || m_creationPending)
        stop();
    disconnectDevice();
}

void CaptureDeviceController::setDeviceModel(VideoCaptureDevice* device)
{
    if ((m_deviceModel && m_deviceModel.get() == device) || (!m_deviceModel && !device))
        return;
    releaseDeviceModel();
    m_deviceModel = device;
    m_boundDescriptor.reset();
    emit deviceModelChanged();
    if (device) {
        connect(device, &VideoCaptureDevice::deviceInfoChanged, this,
            &CaptureDeviceController::handleUpdatedModelReady, Qt::UniqueConnection);
    }
    handleUpdatedModelReady();
}

std::optional<CaptureDeviceController::Error> CaptureDeviceController::setDeviceDescriptor(
    const streamcore::VideoCaptureDeviceDescriptor& descriptor)
{
    if (m_boundDescriptor && m_boundDescriptor->device_id == descriptor.device_id)
        return Error::AlreadyConfigured;
    VideoCaptureDeviceListModel* list = VideoCaptureDeviceListModel::Get();
    std::optional<QPointer<VideoCaptureDevice>> found
        = list ? list->findOrCreateDevice(descriptor) : std::nullopt;
    if (!found) {
        LOG(ERROR) << base::StringPrintf(
            "Attempting to restore invalid device_id (%s) for device (%s).",
            descriptor.device_id.c_str(), descriptor.display_name().c_str());
        return Error::InvalidDevice;
    }
    if (found->isNull()) {
        LOG(ERROR) << base::StringPrintf(
            "Invalid device model returned for %s.", descriptor.display_name().c_str());
        return Error::InvalidDeviceModel;
    }
    releaseDeviceModel();
    m_boundDescriptor.reset();
    VideoCaptureDevice* device = found->data();
    m_deviceModel = device;
    emit deviceModelChanged();
    connect(device, &VideoCaptureDevice::deviceInfoChanged, this,
        &CaptureDeviceController::handleUpdatedModelReady, Qt::UniqueConnection);
    if (device->isMissing()) {
        LOG(ERROR) << base::StringPrintf("Attempting to restore missing device (%s:%p).",
            device->deviceName().toStdString().c_str(), static_cast<void*>(device));
        return Error::MissingDevice;
    }
    handleUpdatedModelReady();
    return std::nullopt;
}

void CaptureDeviceController::handleUpdatedModelReady()
{
    VideoCaptureDevice* device = m_deviceModel.get();
    if (!device || m_boundDescriptor || device->isMissing() || !m_enabled)
        return;
    for (auto signal :
        { &VideoCaptureDevice::formatChanged, &VideoCaptureDevice::forceDirectShowChanged,
            &VideoCaptureDevice::overridePixelFormatChanged, &VideoCaptureDevice::colorSpaceChanged,
            &VideoCaptureDevice::colorRangeChanged }) {
        connect(device, signal, this, &CaptureDeviceController::scheduleReconfigure,
            Qt::UniqueConnection);
    }
    CHECK(device->deviceInfo());
    m_boundDescriptor = device->deviceInfo()->descriptor;
    emit deviceReadyToStart();
}

streamcore::VideoCaptureParams CaptureDeviceController::buildParams() const
{
    const VideoCaptureDevice* device = m_deviceModel.get();
    streamcore::VideoCaptureParams params;
    params.requested_format = toCr(device->format());
    params.requested_format.pixel_format = device->overridePixelFormat() != 0
        ? toCr(static_cast<VideoCaptureFormat::PixelFormat>(device->overridePixelFormat()))
        : media::PIXEL_FORMAT_UNKNOWN;
    if (const std::optional<gfx::ColorSpace> space = device->colorSpaceAsGfxColorSpace())
        params.color_space = *space;
    params.sdr_white_level = m_sdrWhiteLevel;
    params.buffer_type = streamcore::VideoCaptureBufferType::kGpuMemoryBuffer;
    params.resolution_change_policy = streamcore::ResolutionChangePolicy::kFixedAspectRatio;
    return params;
}

void CaptureDeviceController::start()
{
    CHECK(m_boundDescriptor);
    CHECK(m_deviceModel);
    setStatus(Status::Busy);
    const streamcore::VideoCaptureParams params = buildParams();
    const bool useDirectShow
        = m_deviceModel->forceDirectShow() && !m_boundDescriptor->direct_show_device_id.empty();

    // Every callback comes back to this sequence; the status callback too,
    // or a status could race ahead of the session it belongs to.
    auto here = base::SequencedTaskRunner::GetCurrentDefault();
    auto weak = m_weakFactory.GetWeakPtr();
    streamcore::VideoCaptureDeviceService::Callbacks callbacks;
    callbacks.on_visible_rect_changed = base::BindPostTask(
        here, base::BindRepeating(&CaptureDeviceController::onVisibleRectChanged, weak));
    callbacks.on_device_metrics_changed = base::BindPostTask(
        here, base::BindRepeating(&CaptureDeviceController::onMetricsChanged, weak));
    callbacks.on_format_chain_changed = base::BindPostTask(
        here, base::BindRepeating(&CaptureDeviceController::onFormatChainChanged, weak));
    callbacks.on_status_changed = base::BindPostTask(
        here, base::BindRepeating(&CaptureDeviceController::onStatusChanged, weak));

    streamcore::VideoCaptureDeviceDescriptor descriptor = *m_boundDescriptor;
    if (useDirectShow) {
        descriptor.device_id = descriptor.direct_show_device_id;
        descriptor.capture_api = streamcore::VideoCaptureApi::kWinDirectShow;
    }
    RecordInteraction(u"startVideoDevice",
        QJsonObject {
            { QStringLiteral("display_name"), QString::fromStdString(descriptor.display_name()) },
            { QStringLiteral("recommended_capture_api"), !useDirectShow } });

    m_creationPending = true;
    const uint64_t generation = ++m_startGeneration;
    auto& service = streamcore::GetVideoCaptureDeviceService();
    if (!service) {
        // This build has no camera source for the command line's choice:
        // answer as a service that refused the camera.
        base::SequencedTaskRunner::GetCurrentDefault()->PostTask(FROM_HERE,
            base::BindOnce(&CaptureDeviceController::onDeviceCreated, weak, generation, nullptr));
    } else {
        service.AsyncCall(&streamcore::VideoCaptureDeviceService::CreateDeviceAndStartCapturing)
            .WithArgs(
                descriptor, params, std::move(callbacks), m_deviceModel->deviceId().toStdString())
            .Then(base::BindOnce(&CaptureDeviceController::onDeviceCreated, weak, generation));
    }
    emit activeCaptureDeviceChanged(*m_boundDescriptor);
}

void CaptureDeviceController::onDeviceCreated(
    uint64_t generation, std::unique_ptr<streamcore::ScopedVideoCaptureSessionHandle> handle)
{
    if (generation != m_startGeneration)
        return; // `handle` goes out of scope here, which closes that session.
    m_creationPending = false;
    if (!handle) {
        m_reconfigurePending = false;
        setStatus(Status::Invalid);
        return;
    }
    m_promiseRelay = handle->TakeFramePromiseRelay();
    CHECK(m_promiseRelay);
    showRelay(m_promiseRelay);
    m_sessionHandle = std::move(handle);
    m_sessionHandle->ReplayFormatChain();
    onStarted(m_sessionHandle->producer_id());
    if (m_reconfigurePending) {
        m_reconfigurePending = false;
        m_reconfigureTimer.Start(FROM_HERE, base::Milliseconds(kReconfigureDelayMs),
            base::BindOnce(&CaptureDeviceController::reconfigure, m_weakFactory.GetWeakPtr()));
    }
}

bool CaptureDeviceController::isCurrentProducer(streamcore::ProducerId id) const
{
    return m_sessionHandle && m_sessionHandle->producer_id() == id;
}

void CaptureDeviceController::onStarted(streamcore::ProducerId id)
{
    if (!isCurrentProducer(id))
        return;
    setStatus(Status::Live);
    if (const std::optional<gfx::Rect>& rect = m_sessionHandle->visible_rect()) {
        const QRect visible(rect->x(), rect->y(), rect->width(), rect->height());
        if (visible != m_visibleRect) {
            m_visibleRect = visible;
            emit visibleRectChanged(m_visibleRect);
        }
    }
}

void CaptureDeviceController::onStatusChanged(streamcore::ProducerId id,
    streamcore::CaptureDeviceStatus status, std::optional<streamcore::VideoCaptureError> error)
{
    if (!isCurrentProducer(id))
        return;
    switch (status) {
    case streamcore::CaptureDeviceStatus::kStopped:
        setStatus(Status::Offline);
        break;
    case streamcore::CaptureDeviceStatus::kStarted:
        onStarted(id);
        break;
    case streamcore::CaptureDeviceStatus::kError:
        m_error = error.value_or(static_cast<streamcore::VideoCaptureError>(0));
        setStatus(Status::Invalid);
        break;
    }
}

void CaptureDeviceController::onVisibleRectChanged(streamcore::ProducerId id, gfx::Rect rect)
{
    if (!isCurrentProducer(id))
        return;
    const QRect visible(rect.x(), rect.y(), rect.width(), rect.height());
    if (visible == m_visibleRect)
        return;
    m_visibleRect = visible;
    emit visibleRectChanged(visible);
}

void CaptureDeviceController::onMetricsChanged(
    streamcore::ProducerId id, streamcore::CaptureDeviceMetrics metrics)
{
    if (!isCurrentProducer(id))
        return;
    if (metrics == m_metrics)
        return;
    m_metrics = metrics;
    emit captureDeviceMetricsChanged();
}

void CaptureDeviceController::onFormatChainChanged(
    streamcore::ProducerId id, streamcore::FormatChainSnapshot snapshot)
{
    if (!isCurrentProducer(id))
        return;
    m_formatChain->setSnapshot(std::move(snapshot));
}

void CaptureDeviceController::scheduleReconfigure()
{
    if (m_sessionHandle) {
        m_reconfigureTimer.Start(FROM_HERE, base::Milliseconds(kReconfigureDelayMs),
            base::BindOnce(&CaptureDeviceController::reconfigure, m_weakFactory.GetWeakPtr()));
    } else if (m_creationPending) {
        m_reconfigurePending = true;
    } else {
        return;
    }
    VLOG(2) << "Reconfiguring capture session due to capture settings change.";
}

void CaptureDeviceController::reconfigure()
{
    // The layer keeps showing the old session's relay until the new one
    // arrives, so a format change does not flash an empty layer.
    m_promiseRelay = nullptr;
    m_sessionHandle.reset();
    resetMetrics();
    m_formatChain->setSnapshot({});
    if (m_boundDescriptor && m_deviceModel)
        start();
    else
        LOG(WARNING) << "Device descriptor removed before reconfigure.";
}

void CaptureDeviceController::restartDevice()
{
    if (System* system = System::Get())
        system->refreshVCDInfo();
    if (!m_boundDescriptor || !m_deviceModel)
        return;
    const Status before = m_status;
    setStatus(Status::Busy);
    if (before == Status::Invalid) {
        start();
        return;
    }
    streamcore::VideoCaptureDeviceDescriptor descriptor = *m_boundDescriptor;
    if (m_deviceModel->forceDirectShow() && !descriptor.direct_show_device_id.empty()) {
        descriptor.device_id = descriptor.direct_show_device_id;
        descriptor.capture_api = streamcore::VideoCaptureApi::kWinDirectShow;
    }
    if (auto& service = streamcore::GetVideoCaptureDeviceService())
        service.AsyncCall(&streamcore::VideoCaptureDeviceService::RestartCaptureDevice)
            .WithArgs(descriptor);
}

void CaptureDeviceController::stop()
{
    ++m_startGeneration;
    m_creationPending = false;
    m_reconfigureTimer.Stop();
    m_reconfigurePending = false;
    m_promiseRelay = nullptr;
    showRelay(nullptr);
    m_sessionHandle.reset();
    resetMetrics();
    m_formatChain->setSnapshot({});
    setStatus(Status::Offline);
}

void CaptureDeviceController::resetMetrics()
{
    if (MetricsAreZero(m_metrics))
        return;
    m_metrics = {};
    emit captureDeviceMetricsChanged();
}

void CaptureDeviceController::setStatus(Status status)
{
    resetMetrics();
    if (status == m_status)
        return;
    if (m_status == Status::Invalid)
        m_error.reset();
    m_status = status;
    const char* key = QMetaEnum::fromType<Status>().valueToKey(static_cast<int>(status));
    VLOG(2) << "CaptureDeviceController: status is now: " << (key ? key : "(null)");
    emit statusChanged();
}

} // namespace Orvo
