// Copyright Orvo Studio authors.
#pragma once

// Registers the scene transition as the uncreatable QML type `Animation` of
// module Orvo.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/Animation.h"

namespace Orvo {

class AnimationForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::Animation)
    QML_NAMED_ELEMENT(Animation)
    QML_UNCREATABLE("")
};

} // namespace Orvo
