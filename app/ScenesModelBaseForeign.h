// Copyright Orvo Studio authors.
#pragma once

// Registers the scene lists' base as the uncreatable QML type `ScenesModelBase`
// of module Orvo.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/ScenesModelBase.h"

namespace Orvo {

class ScenesModelBaseForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::ScenesModelBase)
    QML_NAMED_ELEMENT(ScenesModelBase)
    QML_UNCREATABLE("Managed by Session")
};

} // namespace Orvo
