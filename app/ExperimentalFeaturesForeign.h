// Copyright Orvo Studio authors.
#pragma once

// Registers the experiment flags as the uncreatable QML type `ExperimentalFeatures` of module Orvo.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/ExperimentalFeatures.h"

namespace Orvo {

class ExperimentalFeaturesForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::ExperimentalFeatures)
    QML_NAMED_ELEMENT(ExperimentalFeatures)
    QML_UNCREATABLE("Owned and managed by OrvoSession.")
};

} // namespace Orvo
