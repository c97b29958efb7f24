// Copyright Orvo Studio authors.
#pragma once

// Registers the layer selection model as the uncreatable QML type
// `ItemSelectionModel` of module Orvo; every scene has two.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/ItemSelectionModel.h"

namespace Orvo {

class ItemSelectionModelForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::ItemSelectionModel)
    QML_NAMED_ELEMENT(ItemSelectionModel)
    QML_UNCREATABLE("ItemSelectionModel cannot be created in QML.")
};

} // namespace Orvo
