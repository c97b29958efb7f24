// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `UserPrefs` of module Orvo ("Owned and managed by OrvoSession."): QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/UserPrefs.h"

namespace Orvo {

class UserPrefsForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::UserPrefs)
    QML_NAMED_ELEMENT(UserPrefs)
    QML_UNCREATABLE("Owned and managed by OrvoSession.")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
};

} // namespace Orvo
