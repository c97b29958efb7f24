// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `CaptureAudioDebugModel` of module Orvo.Backend ("Owned by Session"): QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/Audio/CaptureAudioDebugModel.h"

namespace Orvo {

class CaptureAudioDebugModelForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::CaptureAudioDebugModel)
    QML_NAMED_ELEMENT(CaptureAudioDebugModel)
    QML_UNCREATABLE("Owned by Session")
};

} // namespace Orvo
