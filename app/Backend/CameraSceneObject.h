// Copyright Orvo Studio authors.
#pragma once

// The native base of the "Video device" layer kind: a camera in a scene. It
// owns the layer's capture controller, stores which camera it uses (device
// id and name), binds that camera again when the session is restored (also
// when it is not attached, so capture begins when it is plugged in), turns
// the capture status into the layer's user-visible error and takes its
// implicit size from the camera picture. The picture itself is the
// controller's frame relay, which the kind's view draws.
//
// In headless mode the layer exists but never captures.
//
// Threading: main thread only.
// Ownership: owns its controller (no QObject parent), deleted before the
// base.

#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>

#include "Backend/CaptureDeviceController.h"
#include "Model/SceneObject.h"
#include "base/functional/callback.h"
#include "streamcore/capture/video/video_capture_device_descriptor.h"

namespace Orvo {

class CameraSceneObject : public SceneObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Orvo::CaptureDeviceController* captureController READ captureController CONSTANT)
    Q_PROPERTY(bool backgroundEffectEnabled READ backgroundEffectEnabled WRITE
            setBackgroundEffectEnabled NOTIFY backgroundEffectEnabledChanged)

public:
    static constexpr int kStoreVersion = 1;

    explicit CameraSceneObject(QObject* parent = nullptr);
    ~CameraSceneObject() override;

    CaptureDeviceController* captureController() const { return m_controller.get(); }
    bool backgroundEffectEnabled() const;
    void setBackgroundEffectEnabled(bool enabled);
    const std::optional<streamcore::VideoCaptureDeviceDescriptor>& descriptor() const
    {
        return m_descriptor;
    }
    // Records an imported camera that the system does not have, so the
    // layer stores it; the controller is not touched.
    void setMissingDeviceDescriptor(const streamcore::VideoCaptureDeviceDescriptor& descriptor);

    // The camera's name, or the kind's when no camera is bound.
    Q_INVOKABLE QString defaultBaseName() const override;

signals:
    void backgroundEffectEnabledChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    void restoreModel();
    void onActiveCaptureDeviceChanged(streamcore::VideoCaptureDeviceDescriptor descriptor);
    void onDeviceModelChanged();
    void onActiveCaptureStatusChanged();
    void onVisibleRectChanged(QRect rect);
    void migrateVersion1ImplicitSize();
    void applyBackgroundEffectEnabled(bool enabled);

    std::unique_ptr<CaptureDeviceController> m_controller;
    base::OnceClosure m_pendingSizeMigration;
    std::optional<streamcore::VideoCaptureDeviceDescriptor> m_descriptor;
    bool m_backgroundFromDevice = false;
};

} // namespace Orvo
