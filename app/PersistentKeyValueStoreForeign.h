// Copyright Orvo Studio authors.
#pragma once

// Registers the key-value store that save and restore handlers receive as
// the uncreatable QML type `PersistentKeyValueStore` of module Orvo.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/QuickPersistentKeyValueStore.h"

namespace Orvo {

class PersistentKeyValueStoreForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::QuickPersistentKeyValueStore)
    QML_NAMED_ELEMENT(PersistentKeyValueStore)
    QML_UNCREATABLE("Provided by the native backend as a parameter only.")
};

} // namespace Orvo
