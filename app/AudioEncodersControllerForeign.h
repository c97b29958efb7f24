// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `AudioEncodersController` of module Orvo: QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/AudioEncodersController.h"

namespace Orvo {

class AudioEncodersControllerForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::AudioEncodersController)
    QML_NAMED_ELEMENT(AudioEncodersController)
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
};

} // namespace Orvo
