// Copyright Orvo Studio authors.
#pragma once

// The loaded plugins, in load order; owns them. QML shows it; native code
// finds a plugin by name.
//
// Threading: main thread only.
// Ownership: owned by the plugin manager; owns its plugins.

#include "Model/Plugin.h"
#include "oqk/qt/list_model.h"

namespace Orvo {

class PluginModel : public oqk::ListModel<Plugin>
{
    Q_OBJECT

public:
    explicit PluginModel(QObject* parent = nullptr);
    ~PluginModel() override;

    // The first plugin named exactly `name`, or null.
    Plugin* findByName(const QString& name) const;
};

} // namespace Orvo
