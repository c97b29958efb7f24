// Copyright Orvo Studio authors.
#pragma once

// Registers the scene as the uncreatable QML type `Scene` of module Orvo;
// scenes are made by their scene lists.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/Scene.h"

namespace Orvo {

class SceneForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::Scene)
    QML_NAMED_ELEMENT(Scene)
    QML_UNCREATABLE("")
};

} // namespace Orvo
