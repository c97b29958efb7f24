// Copyright Orvo Studio authors.
#pragma once

// Registers the model's output as the uncreatable QML type `Output` of module
// Orvo.Backend; outputs are made by the outputs controller on the native
// side. The output is built with the model, below this module.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Backend/Output.h"

namespace Orvo {

class OutputForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::Output)
    QML_NAMED_ELEMENT(Output)
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
};

} // namespace Orvo
