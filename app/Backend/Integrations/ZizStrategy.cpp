// Copyright Orvo Studio authors.
#include "Backend/Integrations/ZizStrategy.h"

#include "Backend/Integrations/IntegrationRegistry.h"
#include "base/check.h"

namespace Orvo {

// static
QString ZizStrategy::ZizStrategyId() { return QStringLiteral("ziz"); }

// static
void ZizStrategy::Register(IntegrationRegistry* registry)
{
    CHECK(registry);
    registry->registerStrategy(ZizStrategyId());
}

} // namespace Orvo
