// Copyright Orvo Studio authors.
#pragma once

// Registers the landscape scene list as the uncreatable QML type `ScenesModel` of module Orvo.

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
