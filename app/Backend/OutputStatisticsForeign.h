// Copyright Orvo Studio authors.
#pragma once

// Registers an output's statistics as the QML value type `outputStatistics`
// of module Orvo.Backend; the value is made by the output on the native side,
// below this module.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Backend/OutputStatistics.h"

namespace Orvo {

class OutputStatisticsForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::OutputStatistics)
    QML_VALUE_TYPE(outputStatistics)
};

} // namespace Orvo
