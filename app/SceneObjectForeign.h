// Copyright Orvo Studio authors.
#pragma once

// Registers the layer as the creatable QML type `SceneObject` of module Orvo:
// the root object of the layer components of kinds without a class of their
// own.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/SceneObject.h"

namespace Orvo {

class SceneObjectForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::SceneObject)
    QML_NAMED_ELEMENT(SceneObject)
};

} // namespace Orvo
