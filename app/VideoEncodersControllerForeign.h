// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `VideoEncodersController` of module Orvo: QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/VideoEncodersController.h"

namespace Orvo {

class VideoEncodersControllerForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::VideoEncodersController)
    QML_NAMED_ELEMENT(VideoEncodersController)
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
};

} // namespace Orvo
