// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `QuickSceneRenderer` of module Orvo: QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "QuickSceneRenderer.h"

namespace Orvo {

class QuickSceneRendererForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::QuickSceneRenderer)
    QML_NAMED_ELEMENT(QuickSceneRenderer)
    QML_UNCREATABLE("")
};

} // namespace Orvo
