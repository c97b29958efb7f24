// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `Importer` of module Orvo: QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Importer.h"

namespace Orvo {

class ImporterForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::Importer)
    QML_NAMED_ELEMENT(Importer)
    QML_UNCREATABLE("")
};

} // namespace Orvo
