// Copyright Orvo Studio authors.
#pragma once

// The session's side of what model objects need of it (SessionServices):
// save requests, the error log, the count of objects that miss a resource,
// and restore passes whose errors reach the error log when they end.
// Registered by the session for its whole life.
//
// Threading: main thread only.
// Ownership: owned by the session, which it borrows.

#include "Model/RestoreContextProvider.h"
#include "Model/SessionServices.h"

namespace Orvo {

class Session;

class SessionModelServices final : public SessionServices, public RestoreContextProvider
{
public:
    explicit SessionModelServices(Session& session);
    SessionModelServices(const SessionModelServices&) = delete;
    SessionModelServices& operator=(const SessionModelServices&) = delete;
    ~SessionModelServices() override;

    void requestSave() override;
    void logError(const streamcore::Error& error) override;
    void applyMissingResourceCountDelta(
        streamcore::Error::Category previous, streamcore::Error::Category current) override;
    RestoreContextProvider* restoreContextProvider() override { return this; }
    const PluginModel* pluginsModel() const override;
    QObject* undoProxyFor(QObject* object) override;

    scoped_refptr<streamcore::RestoreContext> createContext(base::OnceClosure done) override;

private:
    Session& m_session;
};

} // namespace Orvo
