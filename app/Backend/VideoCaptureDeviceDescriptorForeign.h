// Copyright Orvo Studio authors.
#pragma once

// Registers a camera's descriptor as the read-only QML value type
// `videoCaptureDeviceDescriptor` of Orvo.Backend.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Backend/VideoCaptureDeviceDescriptor.h"

namespace Orvo {

class VideoCaptureDeviceDescriptorForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::VideoCaptureDeviceDescriptor)
    QML_VALUE_TYPE(videoCaptureDeviceDescriptor)
    QML_UNCREATABLE("")
};

} // namespace Orvo
