// Copyright Orvo Studio authors.
#include "Backend/Integrations/IntegrationRegistry.h"

namespace Orvo {

IntegrationRegistry::IntegrationRegistry()
    : QObject(nullptr)
{
}

IntegrationRegistry::~IntegrationRegistry() = default;

bool IntegrationRegistry::registerStrategy(const QString& id)
{
    if (id.isEmpty() || m_strategies.contains(id))
        return false;
    m_strategies.append(id);
    return true;
}

} // namespace Orvo
