// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `AudioContext` of module Orvo: QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/Audio/AudioContext.h"

namespace Orvo {

class AudioContextForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::AudioContext)
    QML_NAMED_ELEMENT(AudioContext)
    QML_UNCREATABLE("")
};

} // namespace Orvo
