// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `OutputVideoTrack` of module Orvo.Backend: QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Backend/OutputVideoTrack.h"

namespace Orvo {

class OutputVideoTrackForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::OutputVideoTrack)
    QML_NAMED_ELEMENT(OutputVideoTrack)
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
};

} // namespace Orvo
