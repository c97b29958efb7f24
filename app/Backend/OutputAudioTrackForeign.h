// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `OutputAudioTrack` of module Orvo.Backend: QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Backend/OutputAudioTrack.h"

namespace Orvo {

class OutputAudioTrackForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::OutputAudioTrack)
    QML_NAMED_ELEMENT(OutputAudioTrack)
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
};

} // namespace Orvo
