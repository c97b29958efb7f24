// Copyright Orvo Studio authors.
#include "Model/SessionServices.h"

#include "Model/RestoreContextProvider.h"
#include "base/check.h"
#include "base/no_destructor.h"

namespace Orvo {

namespace {

SessionServices* g_services = nullptr;

class ForwardingRestoreContextProvider final : public RestoreContextProvider
{
public:
    scoped_refptr<streamcore::RestoreContext> createContext(base::OnceClosure done) override
    {
        RestoreContextProvider* provider
            = g_services ? g_services->restoreContextProvider() : nullptr;
        return provider ? provider->createContext(std::move(done)) : nullptr;
    }
};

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
RestoreContextProvider* SessionServices::CurrentRestoreContextProvider()
{
    static base::NoDestructor<ForwardingRestoreContextProvider> provider;
    return provider.get();
}

// static
void SessionServices::ReportErrorCategoryChange(
    streamcore::Error::Category previous, streamcore::Error::Category current)
{
    if (g_services)
        g_services->applyMissingResourceCountDelta(previous, current);
}

} // namespace Orvo
