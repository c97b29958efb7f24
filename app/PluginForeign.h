// Copyright Orvo Studio authors.
#pragma once

// Registers the plugin as the creatable QML type `Plugin` of module Orvo: plugin
// files are documents whose root object is one.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Model/Plugin.h"

namespace Orvo {

class PluginForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::Plugin)
    QML_NAMED_ELEMENT(Plugin)
};

} // namespace Orvo
