// Copyright Orvo Studio authors.
#pragma once

// Registers the extended layer model as the uncreatable QML type
// `ItemTreeModelExtended` of module Orvo, its roles scoped.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/ItemTreeModelExtended.h"

namespace Orvo {

class ItemTreeModelExtendedForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::ItemTreeModelExtended)
    QML_NAMED_ELEMENT(ItemTreeModelExtended)
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
};

} // namespace Orvo
