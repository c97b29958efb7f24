// Copyright Orvo Studio authors.
#pragma once

// Registers the model of the user's key binding overrides, which the user
// preferences hand out, as the uncreatable QML type `KeyBindingModel` of
// module Orvo.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/KeyBindingModel.h"

namespace Orvo {

class KeyBindingModelForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::KeyBindingModel)
    QML_NAMED_ELEMENT(KeyBindingModel)
    QML_UNCREATABLE("The user preferences own the key binding overrides.")
};

} // namespace Orvo
