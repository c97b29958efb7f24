// Copyright Orvo Studio authors.
#include "Model/SessionServices.h"

#include "base/check.h"

namespace Orvo {

namespace {

SessionServices* g_services = nullptr;

} // namespace

// static
SessionServices* SessionServices::Get() { return g_services; }

// static
void SessionServices::Set(SessionServices* services)
{
    CHECK(!services || !g_services) << "A second session registered its services";
    g_services = services;
}

// static
void SessionServices::ReportErrorCategoryChange(
    streamcore::Error::Category previous, streamcore::Error::Category current)
{
    if (g_services)
        g_services->applyMissingResourceCountDelta(previous, current);
}

} // namespace Orvo
