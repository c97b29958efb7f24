// Copyright Orvo Studio authors.
#pragma once

// Registers the canvas item as the uncreatable QML type `Item` of module
// Orvo, with its enumerations scoped (`Orvo.Item.FitmentMode.Stretch`).
// Items are made by their scenes and layer kinds on the native side.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/Item.h"

namespace Orvo {

class ItemForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::Item)
    QML_NAMED_ELEMENT(Item)
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
};

} // namespace Orvo
