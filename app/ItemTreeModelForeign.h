// Copyright Orvo Studio authors.
#pragma once

// Registers the layer tree model as the creatable QML type `ItemTreeModel` of
// module Orvo, its roles scoped (`ItemTreeModel.Roles.Item`).

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/ItemTreeModel.h"

namespace Orvo {

class ItemTreeModelForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::ItemTreeModel)
    QML_NAMED_ELEMENT(ItemTreeModel)
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
};

} // namespace Orvo
