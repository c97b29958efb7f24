// Copyright Orvo Studio authors.
#pragma once

// Registers the effect base as the uncreatable QML type `Effect` of module
// Orvo: effects are made by the effect controller, never from QML, but QML
// uses the type for properties, arguments and results.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/Effect.h"

namespace Orvo {

class EffectForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::Effect)
    QML_NAMED_ELEMENT(Effect)
    QML_UNCREATABLE("Created through factory")
};

} // namespace Orvo
