// Copyright Orvo Studio authors.
#pragma once

// Registers the portrait scene list as the uncreatable QML type `VerticalScenesModel` of module
// Orvo.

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
