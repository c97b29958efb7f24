// Copyright Orvo Studio authors.
#pragma once

// Registers the layer kind as the creatable QML type `SceneObjectSource` of
// module Orvo, which plugin files declare their kinds with.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/SceneObjectSource.h"

namespace Orvo {

class SceneObjectSourceForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::SceneObjectSource)
    QML_NAMED_ELEMENT(SceneObjectSource)
};

} // namespace Orvo
