// Copyright Orvo Studio authors.
#pragma once

// Registers the corner radii as the QML value type `radii` of module Orvo.
// This Qt cannot build value types from object literals: QML documents make
// them with `ValueTypeFactory.radii(r)` or `ValueTypeFactory.radii(tl, tr,
// bl, br)` and change single corners through the properties.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/CornerRadii.h"

namespace Orvo {

class CornerRadiiForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::CornerRadii)
    QML_VALUE_TYPE(radii)
};

} // namespace Orvo
