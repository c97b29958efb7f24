// Copyright Orvo Studio authors.
#pragma once

// Registers the canvas editing state as the QML type `SceneEditor` of module
// Orvo; each canvas view makes its own.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/SceneEditor.h"

namespace Orvo {

class SceneEditorForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::SceneEditor)
    QML_NAMED_ELEMENT(SceneEditor)
};

} // namespace Orvo
