// Copyright Orvo Studio authors.
#pragma once

// Registers the camera format as the QML value type `videoCaptureFormat` of
// Orvo.Backend. Formats reach QML from the camera models; QML changes one
// through its writable properties and writes it back.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Backend/VideoCaptureFormat.h"

namespace Orvo {

class VideoCaptureFormatForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::VideoCaptureFormat)
    QML_VALUE_TYPE(videoCaptureFormat)
};

} // namespace Orvo
