// Copyright Orvo Studio authors.
#pragma once

// Registers the model object base as the uncreatable QML type `Object` of
// module Orvo. Its reason is empty, so QML gets the engine's generic message:
// model objects are made by their owners on the native side.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/Object.h"

namespace Orvo {

class ObjectForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::Object)
    QML_NAMED_ELEMENT(Object)
    QML_UNCREATABLE("")
};

} // namespace Orvo
