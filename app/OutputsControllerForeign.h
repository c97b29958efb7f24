// Copyright Orvo Studio authors.
#pragma once

// Registers the session's outputs controller as the uncreatable QML type
// `OutputsController` of module Orvo; the session makes it. The controller
// is built with the model, below this module.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/OutputsController.h"

namespace Orvo {

class OutputsControllerForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::OutputsController)
    QML_NAMED_ELEMENT(OutputsController)
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
};

} // namespace Orvo
