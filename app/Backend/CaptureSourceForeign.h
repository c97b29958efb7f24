// Copyright Orvo Studio authors.
#pragma once

// Registers the capture source record as the QML value type `captureSource`
// of Orvo.Backend. QML reads sources from the system service's lists and
// hands them back to layers; it does not build them.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Backend/CaptureSource.h"

namespace Orvo {

class CaptureSourceForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::CaptureSource)
    QML_VALUE_TYPE(captureSource)
    QML_UNCREATABLE("")
};

} // namespace Orvo
