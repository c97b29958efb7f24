// Copyright Orvo Studio authors.
#pragma once

// Registers the effects list as the QML type `EffectsModel` of module Orvo.
// QML may make one, though its owners (items, transitions) make theirs.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/EffectsModel.h"

namespace Orvo {

class EffectsModelForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::EffectsModel)
    QML_NAMED_ELEMENT(EffectsModel)
};

} // namespace Orvo
