// Copyright Orvo Studio authors.
#include "SessionModelServices.h"

#include <QtCore/QPointer>

#include "ErrorLog.h"
#include "PluginManager.h"
#include "QmlUndoProxy.h"
#include "Session.h"
#include "base/functional/bind.h"

namespace Orvo {

SessionModelServices::SessionModelServices(Session& session)
    : m_session(session)
{
    SessionServices::Set(this);
}

SessionModelServices::~SessionModelServices() { SessionServices::Set(nullptr); }

void SessionModelServices::requestSave() { m_session.requestSaveSession(); }

void SessionModelServices::logError(const streamcore::Error& error)
{
    if (ErrorLog* log = m_session.errorLog())
        log->logError(error);
}

void SessionModelServices::applyMissingResourceCountDelta(
    streamcore::Error::Category previous, streamcore::Error::Category current)
{
    Session::ApplyMissingResourceCountDelta(previous, current);
}

const PluginModel* SessionModelServices::pluginsModel() const
{
    PluginManager* manager = m_session.pluginManager();
    return manager ? manager->pluginModel() : nullptr;
}

QObject* SessionModelServices::undoProxyFor(QObject* object)
{
    return QmlUndoProxy::WrapObject(object);
}

scoped_refptr<streamcore::RestoreContext> SessionModelServices::createContext(
    base::OnceClosure done)
{
    // The log may go before the last reference to the pass does.
    QPointer<ErrorLog> log(m_session.errorLog());
    return streamcore::RestoreContext::Create(base::BindOnce(
        [](QPointer<ErrorLog> log, base::OnceClosure done, streamcore::Errors errors) {
            if (log)
                log->logErrors(std::move(errors));
            std::move(done).Run();
        },
        log, std::move(done)));
}

} // namespace Orvo
