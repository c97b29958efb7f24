// Copyright Orvo Studio authors.
#pragma once

// The QML view of a camera's capture-layer descriptor (the value type
// `videoCaptureDeviceDescriptor`): device id, display name, model id and
// capture API, read only. It adds no fields; the capture-API number is shown
// unchanged, so a number without a key reads as that number.
//
// Threading: a plain value; any thread.

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "streamcore/capture/video/video_capture_device_descriptor.h"

namespace Orvo {

class VideoCaptureDeviceDescriptor : public streamcore::VideoCaptureDeviceDescriptor
{
    Q_GADGET
    Q_PROPERTY(QString deviceId READ deviceIdText CONSTANT)
    Q_PROPERTY(QString displayName READ displayNameText CONSTANT)
    Q_PROPERTY(QString modelId READ modelIdText CONSTANT)
    Q_PROPERTY(VideoCaptureAPI captureAPI READ captureAPI CONSTANT)
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    enum class VideoCaptureAPI : int32_t {
        Unknown = 0,
        WinMediaFoundation = 2,
        WinMediaFoundationSensor = 3,
        WinDirectShow = 4,
        MacOSXAVFoundation = 5,
        MacOSXAVDeckLink = 6,
    };
    Q_ENUM(VideoCaptureAPI)

    VideoCaptureDeviceDescriptor() = default;
    VideoCaptureDeviceDescriptor(const streamcore::VideoCaptureDeviceDescriptor& descriptor)
        : streamcore::VideoCaptureDeviceDescriptor(descriptor)
    {
    }

    QString deviceIdText() const { return QString::fromStdString(device_id); }
    QString displayNameText() const { return QString::fromStdString(display_name()); }
    QString modelIdText() const { return QString::fromStdString(model_id); }
    VideoCaptureAPI captureAPI() const { return static_cast<VideoCaptureAPI>(capture_api); }
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::VideoCaptureDeviceDescriptor)
