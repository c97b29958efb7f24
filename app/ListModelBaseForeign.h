// Copyright Orvo Studio authors.
#pragma once

// Registers the abstract base of the helper toolkit's list models as the
// uncreatable QML type `ListModelBase` of module Orvo, so that QML can hold
// any of those models as one type (properties, arguments, results) and call
// their invokable methods. Creating one from QML fails with the reason
// below: only its concrete native subclasses can be made.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "oqk/qt/list_model_base.h"

namespace Orvo {

class ListModelBaseForeign
{
    Q_GADGET
    QML_FOREIGN(oqk::ListModelBase)
    QML_NAMED_ELEMENT(ListModelBase)
    QML_UNCREATABLE("ListModelBase is abstract on the native side")
};

} // namespace Orvo
