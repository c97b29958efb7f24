// Copyright Orvo Studio authors.
#pragma once

// The native base of the "Display capture" and "Game capture" layer kinds:
// a captured display or application window in a scene. It holds the
// user's chosen source (the stored one), an active switch and one capture
// session, which it starts, restarts and stops whenever the configured
// source or the switch changes. With full-screen auto-capture it captures
// whichever window is full screen instead, without touching the stored
// source. The picture is the session's frame relay, which the kind's view
// draws; the implicit size follows the captured size.
//
// In headless mode the layer keeps its stored keys but never captures.
//
// Threading: main thread only.
// Ownership: owns its session.

#include <optional>

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include "Backend/CaptureSource.h"
#include "Backend/DisplayCaptureSession.h"
#include "Model/SceneObject.h"

namespace Orvo {

class System;

class DisplayCaptureSceneObject : public SceneObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(QVariant captureSource READ captureSource WRITE setCaptureSource RESET
            resetCaptureSource NOTIFY captureSourceChanged)
    Q_PROPERTY(bool isCapturing READ isCapturing NOTIFY isCapturingChanged)
    Q_PROPERTY(
        bool isStateTransitioning READ isStateTransitioning NOTIFY isStateTransitioningChanged)
    Q_PROPERTY(bool fullscreenCapture READ fullscreenCapture WRITE setFullscreenCapture NOTIFY
            fullscreenCaptureChanged)
    Q_PROPERTY(bool activeFullscreenCapture READ activeFullscreenCapture NOTIFY
            activeFullscreenCaptureChanged)
    Q_PROPERTY(double cursorZoom READ cursorZoom WRITE setCursorZoom RESET resetCursorZoom NOTIFY
            cursorZoomChanged)
    Q_PROPERTY(Orvo::DisplayCaptureSession* captureSession READ captureSession CONSTANT)

public:
    static constexpr int kStoreVersion = 3;

    explicit DisplayCaptureSceneObject(QObject* parent = nullptr);
    ~DisplayCaptureSceneObject() override;

    bool isActive() const { return m_isActive; }
    Q_INVOKABLE void setIsActive(bool active);
    QVariant captureSource() const { return m_captureSource; }
    Q_INVOKABLE void setCaptureSource(const QVariant& captureSource);
    void resetCaptureSource();
    bool isCapturing() const { return m_session.isCapturing(); }
    bool isStateTransitioning() const { return m_session.isStateTransitioning(); }
    bool fullscreenCapture() const { return m_fullscreenCapture; }
    void setFullscreenCapture(bool fullscreen);
    bool activeFullscreenCapture() const { return m_activeFullscreenCapture; }
    double cursorZoom() const { return m_cursorZoom; }
    // Zooming around the cursor needs the cursor monitor, which this system
    // does not run yet: any zoom other than 1 is taken as 1.
    void setCursorZoom(double zoom);
    void resetCursorZoom() { setCursorZoom(1.0); }
    DisplayCaptureSession* captureSession() { return &m_session; }
    // The relay whose frames the kind's view draws (the session's), and
    // its newest frame; frameRelayChanged() when it is replaced.
    scoped_refptr<streamcore::FramePromiseRelay> frameRelay() const
    {
        return m_session.frameRelay();
    }
    std::shared_ptr<const streamcore::CapturedVideoFrame> latestFrame() const
    {
        return m_session.latestFrame();
    }

    const std::optional<CaptureSource>& storedSource() const { return m_storedSource; }
    void setStoredSource(std::optional<CaptureSource> source);
    std::optional<CaptureSource> configuredSource() const;

    // The configured source's name when one is configured, else the kind's.
    Q_INVOKABLE QString defaultBaseName() const override;
    Q_INVOKABLE void maybeReconfigureCaptureSession();

signals:
    void cursorZoomChanged();
    void fullscreenCaptureChanged();
    void storedSourceChanged();
    void activeFullscreenCaptureChanged();
    void isActiveChanged();
    void captureSourceChanged();
    void isCapturingChanged();
    void isStateTransitioningChanged();
    void frameRelayChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    void setCaptureSourceValue(const QVariant& captureSource);
    void updateFullscreenSource();
    void resolveStoredSource();
    // For a restored window source: false while the window list is not
    // known yet or the window cannot be found; retargets the source to the
    // window that carries the stored name when the stored id names another.
    bool verifyRestoredWindow();
    void onSourceResized(QSize size);
    void onStoppedOnError(const streamcore::Error& error);

    double m_cursorZoom = 1.0;
    DisplayCaptureSession m_session;
    bool m_supported = true;
    bool m_sourceLoaded = false;
    bool m_fullscreenCapture = false;
    bool m_activeFullscreenCapture = false;
    std::optional<CaptureSource> m_storedSource;
    QVariant m_captureSource;
    bool m_isActive = true;
    QPointer<System> m_system;
    // A restored window source still to be matched by its name: X window
    // ids are reused, so a stored id may name someone else's window now.
    bool m_verifyRestoredWindow = false;
};

} // namespace Orvo
