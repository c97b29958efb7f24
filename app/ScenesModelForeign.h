// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `ScenesModel` of module Orvo ("Managed by Session"): QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/ScenesModel.h"

namespace Orvo {

class ScenesModelForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::ScenesModel)
    QML_NAMED_ELEMENT(ScenesModel)
    QML_UNCREATABLE("Managed by Session")
};

} // namespace Orvo
