// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `AudioTrackModel` of module Orvo.Backend ("Managed by AudioContextModel"): QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/Audio/AudioTrackModel.h"

namespace Orvo {

class AudioTrackModelForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::AudioTrackModel)
    QML_NAMED_ELEMENT(AudioTrackModel)
    QML_UNCREATABLE("Managed by AudioContextModel")
};

} // namespace Orvo
