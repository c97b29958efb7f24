// Copyright Orvo Studio authors.
#pragma once

// Registers the group layer as the creatable QML type `GroupSceneObject` of
// module Orvo: the root object of the "Group" kind's layer component.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/GroupSceneObject.h"

namespace Orvo {

class GroupSceneObjectForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::GroupSceneObject)
    QML_NAMED_ELEMENT(GroupSceneObject)
};

} // namespace Orvo
