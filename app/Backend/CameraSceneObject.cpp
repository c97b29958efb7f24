// Copyright Orvo Studio authors.
#include "Backend/CameraSceneObject.h"

#include <QtCore/QMetaEnum>

#include "Model/SceneObjectSource.h"
#include "RuntimeSwitches.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "streamcore/error.h"

namespace Orvo {

namespace {

constexpr double kVersion1Width = 640;
constexpr double kVersion1Height = 360;

streamcore::Error CaptureError(const std::optional<streamcore::VideoCaptureError>& code)
{
    streamcore::Error error;
    error.name = "Capture Device Error";
    error.severity = streamcore::Error::Severity::kError;
    const int value = code ? static_cast<int>(*code) : 0;
    if (value == 127 || value == 152 || value == 153) {
        error.category = streamcore::Error::Category::kInsufficientPermissions;
        error.description = "You don\u2019t have the necessary permissions for this device. Check "
                            "your system\u2019s privacy settings.";
    } else if (value == 154) {
        error.category = streamcore::Error::Category::kAlreadyInUse;
        error.description = "The device is currently unavailable. Another app may be using it, or "
                            "your system may be low on resources.";
    } else {
        error.category = streamcore::Error::Category::kMissingResource;
        error.description = "The device is no longer detected by the system. Was it unplugged?";
    }
    error.timestamp = base::TimeTicks::Now();
    return error;
}

} // namespace

CameraSceneObject::CameraSceneObject(QObject* parent)
    : SceneObject(parent)
    , m_controller(std::make_unique<CaptureDeviceController>())
{
    m_controller->setBackgroundEffectEnabled(false);
    // Camera frames are CPU buffers that the software scene graph draws too:
    // only a headless run, which shows nothing, leaves cameras closed.
    if (IsHeadlessModeEnabled()) {
        LOG(ERROR) << "Camera sources are unsupported in headless or software-rendering mode.";
        return;
    }
    setAsyncRestore(true);
    setSize(QSizeF(kVersion1Width, kVersion1Height));
    CaptureDeviceController* controller = m_controller.get();
    connect(controller, &CaptureDeviceController::modelBecameValid, this,
        &CameraSceneObject::restoreModel);
    connect(controller, &CaptureDeviceController::activeCaptureDeviceChanged, this,
        &CameraSceneObject::onActiveCaptureDeviceChanged);
    connect(controller, &CaptureDeviceController::deviceModelChanged, this,
        &CameraSceneObject::onDeviceModelChanged);
    connect(controller, &CaptureDeviceController::statusChanged, this,
        &CameraSceneObject::onActiveCaptureStatusChanged);
    connect(controller, &CaptureDeviceController::visibleRectChanged, this,
        &CameraSceneObject::onVisibleRectChanged);
}

CameraSceneObject::~CameraSceneObject()
{
    m_descriptor.reset();
    m_pendingSizeMigration.Reset();
    m_controller.reset();
}

bool CameraSceneObject::backgroundEffectEnabled() const
{
    return m_controller->backgroundEffectEnabled();
}

void CameraSceneObject::applyBackgroundEffectEnabled(bool enabled)
{
    if (enabled == m_controller->backgroundEffectEnabled())
        return;
    m_controller->setBackgroundEffectEnabled(enabled);
    emit backgroundEffectEnabledChanged();
    requestStore();
}

void CameraSceneObject::setBackgroundEffectEnabled(bool enabled)
{
    applyBackgroundEffectEnabled(enabled);
}

QString CameraSceneObject::defaultBaseName() const
{
    if (const VideoCaptureDevice* device = m_controller->deviceModel()) {
        if (!device->deviceName().isEmpty())
            return device->deviceName();
    }
    return SceneObject::defaultBaseName();
}

void CameraSceneObject::setMissingDeviceDescriptor(
    const streamcore::VideoCaptureDeviceDescriptor& descriptor)
{
    if (m_descriptor && m_descriptor->device_id == descriptor.device_id
        && m_descriptor->capture_api == descriptor.capture_api)
        return;
    m_descriptor = descriptor;
    requestStore();
}

void CameraSceneObject::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    SceneObject::storeToImpl(dict, withId);
    storeVersion(dict, kStoreVersion);
    dict.Set("backgroundEffectEnabled", m_controller->backgroundEffectEnabled());
    if (m_descriptor) {
        dict.Set("deviceId", m_descriptor->device_id);
        dict.Set("displayName", m_descriptor->display_name());
    }
}

void CameraSceneObject::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    SceneObject::restoreFromImpl(std::move(context), dict);
    for (const char* key : { "version", "backgroundEffectEnabled", "deviceId", "displayName" })
        keptStoredKeys().Remove(key);

    const std::optional<bool> background = dict.FindBool("backgroundEffectEnabled");
    m_backgroundFromDevice = !background.has_value();
    applyBackgroundEffectEnabled(background.value_or(false));

    streamcore::VideoCaptureDeviceDescriptor descriptor;
    if (const std::string* name = dict.FindString("displayName"))
        descriptor.set_display_name(*name);
    if (const std::string* id = dict.FindString("deviceId")) {
        descriptor.device_id = *id;
        m_descriptor = descriptor;
    }

    const std::optional<int> version = dict.FindInt("version");
    if (!version || *version <= 0) {
        m_pendingSizeMigration = base::BindOnce(
            &CameraSceneObject::migrateVersion1ImplicitSize, base::Unretained(this));
    }
    const std::optional<double> implicitWidth = dict.FindDouble("implicitWidth");
    const std::optional<double> implicitHeight = dict.FindDouble("implicitHeight");
    if (implicitWidth && implicitHeight)
        initializeImplicitSize(*implicitWidth, *implicitHeight);

    if (m_controller->hasValidModel())
        restoreModel();
}

void CameraSceneObject::restoreModel()
{
    if (!m_descriptor) {
        restoreComplete();
        return;
    }
    const std::optional<CaptureDeviceController::Error> result
        = m_controller->setDeviceDescriptor(*m_descriptor);
    if (m_backgroundFromDevice) {
        if (VideoCaptureDevice* device = m_controller->deviceModel()) {
            applyBackgroundEffectEnabled(device->frameEffects()->background()->mode()
                != BackgroundEffectSettings::Mode::Off);
        }
        m_backgroundFromDevice = false;
    }
    if (result) {
        onActiveCaptureStatusChanged();
        const char* key = QMetaEnum::fromType<CaptureDeviceController::Error>().valueToKey(
            static_cast<int>(*result));
        LOG(ERROR) << "Failed to restore device descriptor: " << (key ? key : "");
    }
    restoreComplete();
}

void CameraSceneObject::onActiveCaptureDeviceChanged(
    streamcore::VideoCaptureDeviceDescriptor descriptor)
{
    m_descriptor = std::move(descriptor);
    requestStore();
}

void CameraSceneObject::onDeviceModelChanged()
{
    const VideoCaptureDevice* device = m_controller->deviceModel();
    if (!device) {
        if (!m_descriptor)
            return;
        m_descriptor.reset();
        requestStore();
        return;
    }
    if (device->deviceInfo()) {
        m_descriptor = device->deviceInfo()->descriptor;
    } else {
        streamcore::VideoCaptureDeviceDescriptor descriptor;
        descriptor.device_id = device->deviceId().toStdString();
        descriptor.set_display_name(device->deviceName().toStdString());
        m_descriptor = descriptor;
    }
    requestStore();
}

void CameraSceneObject::onActiveCaptureStatusChanged()
{
    switch (m_controller->status()) {
    case CaptureDeviceController::Status::Offline:
    case CaptureDeviceController::Status::Busy:
        clearLastError();
        return;
    case CaptureDeviceController::Status::Live:
        if (m_pendingSizeMigration)
            std::move(m_pendingSizeMigration).Run();
        clearLastError();
        return;
    case CaptureDeviceController::Status::Invalid:
        if (!m_controller->enabled())
            return;
        streamcore::Error error = CaptureError(m_controller->error());
        LOG(WARNING) << *error.description;
        logError(std::move(error));
        return;
    }
}

void CameraSceneObject::onVisibleRectChanged(QRect rect)
{
    const double width = rect.width();
    const double height = rect.height();
    if (hasImplicitSize()) {
        setImplicitSize(width, height);
        return;
    }
    initializeImplicitSize(width, height);
    if (beginFirstSourceLoad()) {
        setSize(QSizeF(width, height));
        resizeToCanvas();
    }
}

void CameraSceneObject::migrateVersion1ImplicitSize()
{
    if (!hasImplicitSize())
        return;
    if (!heightValid())
        setHeight(kVersion1Height);
    if (!widthValid())
        setWidth(kVersion1Width);
    setImplicitSizeChangePolicy(ImplicitSizeChangePolicy::None);
    setScaleX(scaleX() * kVersion1Width / implicitWidth());
    setScaleY(scaleY() * kVersion1Height / implicitHeight());
    setImplicitSizeChangePolicy(ImplicitSizeChangePolicy::ScaleToFit);
}

} // namespace Orvo
