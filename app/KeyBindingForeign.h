// Copyright Orvo Studio authors.
#pragma once

// Registers the key binding as the QML type `KeyBinding` of module Orvo,
// declared by views beside their commands.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/KeyBinding.h"

namespace Orvo {

class KeyBindingForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::KeyBinding)
    QML_NAMED_ELEMENT(KeyBinding)
};

} // namespace Orvo
