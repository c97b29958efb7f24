// Copyright Orvo Studio authors.
#pragma once

// Runs the camera capture of one camera layer: bound to one camera of the
// session's camera list, it opens a session for it on the process's camera
// capture service, holds the session's frame relay (what the layer's video
// item draws) and reports the session's status, visible rectangle, metrics
// and format chain. A burst of capture-setting changes restarts the session
// once, 100 ms after the last change. Bound by descriptor to a camera that
// is not attached, it starts by itself when the camera is attached.
//
// Status: Busy while a session is being opened, Live once it runs, Offline
// when stopped, Invalid when the camera cannot be opened or the service
// reports an error (error() then tells which; leaving Invalid clears it).
// A session reply that arrives after a later start or stop is dropped, and
// the session it carries is closed.
//
// Threading: main thread only. Every service callback and reply is posted
// back to the main thread and bound to a weak pointer, so none runs after
// destruction.
// Ownership: owned by its camera layer, without a QObject parent; owns the
// session handle and the format chain model; watches the camera weakly.

#include <memory>
#include <optional>

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtQml/qqmlregistration.h>

#include "Backend/FormatChainModel.h"
#include "Backend/VideoCaptureDevice.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/timer/timer.h"
#include "oqk/qt/weak_qptr.h"
#include "streamcore/capture/capture_device_metrics.h"
#include "streamcore/capture/capture_device_status.h"
#include "streamcore/capture/capture_service_ids.h"
#include "streamcore/capture/scoped_video_capture_session_handle.h"
#include "streamcore/capture/video/frame_promise_relay.h"
#include "streamcore/capture/video/video_capture_device_descriptor.h"
#include "streamcore/capture/video/video_capture_error.h"
#include "streamcore/capture/video/video_capture_params.h"

namespace Orvo {

class CaptureDeviceController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int status READ statusValue NOTIFY statusChanged)
    Q_PROPERTY(Orvo::VideoCaptureDevice* device READ deviceModel WRITE setDeviceModel NOTIFY
            deviceModelChanged)
    Q_PROPERTY(streamcore::CaptureDeviceMetrics captureDeviceMetrics READ captureDeviceMetrics
            NOTIFY captureDeviceMetricsChanged)
    Q_PROPERTY(Orvo::FormatChainModel* formatChain READ formatChain CONSTANT)

public:
    enum class Status : int32_t { Invalid = 0, Live = 1, Offline = 2, Busy = 3 };
    Q_ENUM(Status)
    enum class Error : int32_t {
        AlreadyConfigured = 0,
        InvalidDevice = 1,
        InvalidDeviceModel = 2,
        MissingDevice = 3,
    };
    Q_ENUM(Error)

    static constexpr int kReconfigureDelayMs = 100;

    explicit CaptureDeviceController(QObject* parent = nullptr);
    ~CaptureDeviceController() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    Status status() const { return m_status; }
    int statusValue() const { return static_cast<int>(m_status); }
    const std::optional<streamcore::VideoCaptureError>& error() const { return m_error; }
    VideoCaptureDevice* deviceModel() const { return m_deviceModel.get(); }
    void setDeviceModel(VideoCaptureDevice* device);
    // Binds the camera with the descriptor's id (a missing one when the
    // system does not have it); empty on success.
    std::optional<Error> setDeviceDescriptor(
        const streamcore::VideoCaptureDeviceDescriptor& descriptor);
    bool hasValidModel() const { return m_hasValidModel; }

    bool backgroundEffectEnabled() const { return m_backgroundEffectEnabled; }
    void setBackgroundEffectEnabled(bool enabled);
    double sdrWhiteLevel() const { return m_sdrWhiteLevel; }
    void updateSDRWhiteLevel(float level);

    const streamcore::CaptureDeviceMetrics& captureDeviceMetrics() const { return m_metrics; }
    FormatChainModel* formatChain() const { return m_formatChain.get(); }
    QRect visibleRect() const { return m_visibleRect; }
    // The camera's format() while a camera is bound, else an invalid format.
    VideoCaptureFormat currentFormat() const;

    // The relay whose frames the layer's video item draws: the open
    // session's, kept through a reconfigure until the next session arrives;
    // null while nothing is captured.
    scoped_refptr<streamcore::FramePromiseRelay> frameRelay() const { return m_shownRelay; }
    // The newest frame of that relay, or null.
    std::shared_ptr<const streamcore::CapturedVideoFrame> latestFrame() const;

    // The layer's reload: asks for the cameras again and restarts (or, after
    // an error, reopens) the capture.
    Q_INVOKABLE void restartDevice();

signals:
    void currentFormatChanged();
    void enabledChanged();
    void statusChanged();
    void modelBecameValid();
    void deviceModelChanged();
    void deviceReadyToStart();
    void captureDeviceMetricsChanged();
    void activeCaptureDeviceChanged(streamcore::VideoCaptureDeviceDescriptor descriptor);
    void visibleRectChanged(QRect rect);
    void sdrWhiteLevelChanged();
    // The relay behind frameRelay() was replaced or dropped.
    void frameRelayChanged();

private:
    void start();
    void stop();
    void reconfigure();
    void scheduleReconfigure();
    void setStatus(Status status);
    void handleUpdatedModelReady();
    void disconnectDevice();
    void releaseDeviceModel();
    void resetMetrics();
    void showRelay(scoped_refptr<streamcore::FramePromiseRelay> relay);
    bool isCurrentProducer(streamcore::ProducerId id) const;
    streamcore::VideoCaptureParams buildParams() const;

    void onDeviceCreated(
        uint64_t generation, std::unique_ptr<streamcore::ScopedVideoCaptureSessionHandle> handle);
    void onStarted(streamcore::ProducerId id);
    void onStatusChanged(streamcore::ProducerId id, streamcore::CaptureDeviceStatus status,
        std::optional<streamcore::VideoCaptureError> error);
    void onVisibleRectChanged(streamcore::ProducerId id, gfx::Rect rect);
    void onMetricsChanged(streamcore::ProducerId id, streamcore::CaptureDeviceMetrics metrics);
    void onFormatChainChanged(streamcore::ProducerId id, streamcore::FormatChainSnapshot snapshot);

    std::unique_ptr<streamcore::ScopedVideoCaptureSessionHandle> m_sessionHandle;
    scoped_refptr<streamcore::FramePromiseRelay> m_promiseRelay;
    scoped_refptr<streamcore::FramePromiseRelay> m_shownRelay;
    QRect m_visibleRect;
    bool m_enabled = true;
    bool m_backgroundEffectEnabled = true;
    bool m_hasValidModel = false;
    oqk::weak_qptr<VideoCaptureDevice> m_deviceModel;
    QMetaObject::Connection m_deviceListConnection;
    std::optional<streamcore::VideoCaptureDeviceDescriptor> m_boundDescriptor;
    float m_sdrWhiteLevel = 203.0f;
    Status m_status = Status::Invalid;
    std::optional<streamcore::VideoCaptureError> m_error;
    bool m_creationPending = false;
    bool m_reconfigurePending = false;
    uint64_t m_startGeneration = 0;
    base::OneShotTimer m_reconfigureTimer;
    streamcore::CaptureDeviceMetrics m_metrics;
    std::unique_ptr<FormatChainModel> m_formatChain;
    base::WeakPtrFactory<CaptureDeviceController> m_weakFactory { this };
};

} // namespace Orvo
