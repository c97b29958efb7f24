// Copyright Orvo Studio authors.
#pragma once

// Registers the easing curve of transitions as the uncreatable QML type
// `EasingCurve` of module Orvo, its type enumeration scoped.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/EasingCurve.h"

namespace Orvo {

class EasingCurveForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::EasingCurve)
    QML_NAMED_ELEMENT(EasingCurve)
    QML_UNCREATABLE("")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
};

} // namespace Orvo
