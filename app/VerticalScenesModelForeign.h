// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `VerticalScenesModel` of module Orvo ("Managed by Session"): QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/VerticalScenesModel.h"

namespace Orvo {

class VerticalScenesModelForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::VerticalScenesModel)
    QML_NAMED_ELEMENT(VerticalScenesModel)
    QML_UNCREATABLE("Managed by Session")
};

} // namespace Orvo
