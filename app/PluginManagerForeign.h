// Copyright Orvo Studio authors.
#pragma once

// Registers the plugin manager as the uncreatable QML type `PluginManager` of
// module Orvo; QML reaches the session's as Session.pluginManager.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "PluginManager.h"

namespace Orvo {

class PluginManagerForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::PluginManager)
    QML_NAMED_ELEMENT(PluginManager)
    QML_UNCREATABLE("PluginManager is owned by Session and accessed through Session.pluginManager")
};

} // namespace Orvo
