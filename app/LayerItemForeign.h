// Copyright Orvo Studio authors.
#pragma once

// Registers the layer item as the creatable QML type `LayerItem` of module
// Orvo (the canvases' scene switcher is one).

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/LayerItem.h"

namespace Orvo {

class LayerItemForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::LayerItem)
    QML_NAMED_ELEMENT(LayerItem)
};

} // namespace Orvo
