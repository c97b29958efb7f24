// Copyright Orvo Studio authors.
#include "PluginManager.h"

namespace Orvo {

// static
oqk::scoped_qptr<PluginManager> PluginManager::Create()
{
    return oqk::make_qptr<PluginManager>();
}

PluginManager::PluginManager() = default;

PluginManager::~PluginManager() = default;

void PluginManager::loadPlugins()
{
    if (m_pluginsLoaded)
        return;
    // No search path exists yet, so there is nothing to load.
    m_pluginsLoaded = true;
}

} // namespace Orvo
