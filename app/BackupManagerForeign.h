// Copyright Orvo Studio authors.
#pragma once

// Registers the session's backup list as the uncreatable QML type `BackupManager` of module Orvo.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "BackupManager.h"

namespace Orvo {

class BackupManagerForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::BackupManager)
    QML_NAMED_ELEMENT(BackupManager)
    QML_UNCREATABLE("")
};

} // namespace Orvo
