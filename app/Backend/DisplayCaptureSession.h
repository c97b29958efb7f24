// Copyright Orvo Studio authors.
#pragma once

// Runs the capture of one display or window for one display capture layer:
// checks the screen-capture permission once, asks the desktop capture
// service for a device, holds the relay on which its frames appear (what
// the layer's video item draws), and reports the device's status, size,
// position, scale and format chain. Cursor capture, frame rate and SDR
// white level go to the running device live, or wait for it to start.
// Every failure ends in one stoppedOnError with a streamcore::Error; there
// is no automatic restart.
//
// Threading: main thread only; service replies and callbacks are posted
// back here and bound to a weak pointer.
// Ownership: owned by its layer; owns its session handle and format chain.

#include <memory>
#include <optional>

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtQml/qqmlregistration.h>

#include "Backend/CaptureSource.h"
#include "Backend/FormatChainModel.h"
#include "base/memory/weak_ptr.h"
#include "base/types/expected.h"
#include "streamcore/capture/capture_device_metrics.h"
#include "streamcore/capture/capture_device_status.h"
#include "streamcore/capture/desktop/desktop_media_id.h"
#include "streamcore/capture/desktop/scoped_desktop_capture_session_handle.h"
#include "streamcore/capture/video/video_capture_error.h"
#include "streamcore/error.h"

namespace Orvo {

class DisplayCaptureSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(
        bool captureCursor READ captureCursor WRITE setCaptureCursor NOTIFY captureCursorChanged)
    Q_PROPERTY(float frameRate READ frameRate WRITE setFrameRate NOTIFY frameRateChanged)
    Q_PROPERTY(QPoint topLeft READ topLeft NOTIFY topLeftChanged)
    Q_PROPERTY(double scalingFactor READ scalingFactor NOTIFY scalingFactorChanged)
    Q_PROPERTY(streamcore::CaptureDeviceMetrics captureDeviceMetrics READ captureDeviceMetrics
            NOTIFY captureDeviceMetricsChanged)
    Q_PROPERTY(Orvo::FormatChainModel* formatChain READ formatChain CONSTANT)
    Q_PROPERTY(bool isCapturing READ isCapturing NOTIFY isCapturingChanged)
    Q_PROPERTY(
        bool isStateTransitioning READ isStateTransitioning NOTIFY isStateTransitioningChanged)

public:
    enum class State { kStopped = 0, kStarting = 1, kStarted = 2 };

    static constexpr float kDefaultFrameRate = 60.0f;
    static constexpr float kDefaultSDRWhiteLevel = 203.0f;

    explicit DisplayCaptureSession(QObject* parent = nullptr);
    ~DisplayCaptureSession() override;

    void start(const CaptureSource& source);
    Q_INVOKABLE void stop();

    CaptureSource captureSource() const { return m_source.value_or(CaptureSource()); }
    bool hasCaptureSource() const { return m_source.has_value(); }
    State state() const { return m_state; }
    bool isCapturing() const { return m_isCapturing; }
    bool isStateTransitioning() const { return m_isStateTransitioning; }

    bool captureCursor() const { return m_captureCursor; }
    void setCaptureCursor(bool capture);
    float frameRate() const { return m_frameRate; }
    // A NaN, infinite or non-positive rate is refused (logged) and changes
    // nothing: it could never pace a capture.
    void setFrameRate(float frameRate);
    float sdrWhiteLevel() const { return m_sdrWhiteLevel; }
    void setSDRWhiteLevel(float nits);

    QPoint topLeft() const { return m_topLeft; }
    double scalingFactor() const { return m_scalingFactor; }
    const streamcore::CaptureDeviceMetrics& captureDeviceMetrics() const { return m_metrics; }
    FormatChainModel* formatChain() const { return m_formatChain.get(); }

    // The relay whose frames the layer's video item draws; kept across
    // producer moves, null before the first device.
    scoped_refptr<streamcore::FramePromiseRelay> frameRelay() const { return m_relay; }
    std::shared_ptr<const streamcore::CapturedVideoFrame> latestFrame() const;

signals:
    void started();
    void stopped();
    void sourceResized(QSize size);
    void stoppedOnError(streamcore::Error error);
    void captureDeviceMetricsChanged();
    void captureCursorChanged();
    void frameRateChanged();
    void sdrWhiteLevelChanged();
    void topLeftChanged();
    void scalingFactorChanged();
    void isCapturingChanged();
    void isStateTransitioningChanged();
    void frameRelayChanged();

private:
    base::expected<void, streamcore::Error> startCapturing(const CaptureSource& source);
    void onDeviceCreated(uint64_t generation, streamcore::DesktopMediaID mediaId,
        std::unique_ptr<streamcore::ScopedDesktopCaptureSessionHandle> handle);
    void onSessionUpdated(
        streamcore::DesktopProducerId id, scoped_refptr<streamcore::FramePromiseRelay> relay);
    bool isCurrentProducer(streamcore::DesktopProducerId id) const;
    void onStatus(streamcore::DesktopProducerId id, streamcore::CaptureDeviceStatus status,
        std::optional<streamcore::VideoCaptureError> error);
    void onStarted();
    void onError(streamcore::VideoCaptureError error);
    void stopCapturing();
    void releaseActiveCaptureState();
    void setShownRelay(scoped_refptr<streamcore::FramePromiseRelay> relay);
    void setCapturing(bool capturing);
    void setStateTransitioning(bool transitioning);

    std::optional<CaptureSource> m_source;
    QPoint m_topLeft;
    double m_scalingFactor = 1.0;
    bool m_isCapturing = false;
    bool m_isStateTransitioning = false;
    streamcore::CaptureDeviceMetrics m_metrics;
    std::unique_ptr<FormatChainModel> m_formatChain;

    State m_state = State::kStopped;
    std::unique_ptr<streamcore::ScopedDesktopCaptureSessionHandle> m_handle;
    uint64_t m_generation = 0;
    std::optional<streamcore::DesktopMediaID> m_mediaId;
    std::optional<bool> m_canCapture;
    bool m_captureCursor = true;
    float m_frameRate = kDefaultFrameRate;
    float m_sdrWhiteLevel = kDefaultSDRWhiteLevel;
    std::optional<bool> m_pendingCaptureCursor;
    std::optional<float> m_pendingFrameRate;
    std::optional<float> m_pendingSDRWhiteLevel;
    scoped_refptr<streamcore::FramePromiseRelay> m_relay;
    base::WeakPtrFactory<DisplayCaptureSession> m_weakFactory { this };
};

} // namespace Orvo
