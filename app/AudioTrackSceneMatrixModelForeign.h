// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `AudioTrackSceneMatrixModel` of module Orvo: QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/Audio/AudioTrackSceneMatrixModel.h"

namespace Orvo {

class AudioTrackSceneMatrixModelForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::AudioTrackSceneMatrixModel)
    QML_NAMED_ELEMENT(AudioTrackSceneMatrixModel)
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
};

} // namespace Orvo
