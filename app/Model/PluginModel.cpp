// Copyright Orvo Studio authors.
#include "Model/PluginModel.h"

namespace Orvo {

PluginModel::PluginModel(QObject* parent)
    : oqk::ListModel<Plugin>(parent)
{
}

PluginModel::~PluginModel() = default;

Plugin* PluginModel::findByName(const QString& name) const
{
    for (int row = 0; row < count(); ++row) {
        const Plugin* plugin = GetItemAt(row);
        if (plugin->name() == name)
            return const_cast<Plugin*>(plugin);
    }
    return nullptr;
}

} // namespace Orvo
