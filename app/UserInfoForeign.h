// Copyright Orvo Studio authors.
#pragma once

// Registers the uncreatable QML type `UserInfo` of module Orvo ("Owned and managed by UserPrefs."): QML
// reads it as a property value; native code makes it.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Backend/Integrations/UserInfo.h"

namespace Orvo {

class UserInfoForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::UserInfo)
    QML_NAMED_ELEMENT(UserInfo)
    QML_UNCREATABLE("Owned and managed by UserPrefs.")
};

} // namespace Orvo
