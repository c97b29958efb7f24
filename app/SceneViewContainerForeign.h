// Copyright Orvo Studio authors.
#pragma once

// Registers the scene view container as the QML type `SceneViewContainer` of
// module Orvo; only view repeaters make them.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/SceneViewContainer.h"

namespace Orvo {

class SceneViewContainerForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::SceneViewContainer)
    QML_NAMED_ELEMENT(SceneViewContainer)
    QML_UNCREATABLE("Managed by the SceneVewRepeater")
};

} // namespace Orvo
