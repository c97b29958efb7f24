// Copyright Orvo Studio authors.
#pragma once

// The sign-in strategy of the streaming-platform accounts that reach the
// application through the Ziz service.
//
// Only registered under its fixed identifier: it has no sign-in flow yet.
//
// Threading: main thread only.

#include <QtCore/QString>

namespace Orvo {

class IntegrationRegistry;

class ZizStrategy
{
public:
    // The identifier under which the strategy is registered.
    static QString ZizStrategyId();
    // Registers the strategy with `registry`, which must not be null.
    static void Register(IntegrationRegistry* registry);
};

} // namespace Orvo
