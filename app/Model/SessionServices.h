// Copyright Orvo Studio authors.
#pragma once

// What model objects need of the session, without knowing the session: its
// save request, its error log, its count of objects that
// miss a resource and its restore-context provider. The session registers
// its implementation while it lives; model objects ask Get() at the moment
// they need it, so an object that outlives the session simply finds none.
// (Undo steps go to UndoSystem::current(), which the session registers too.)
//
// Threading: main thread only.
// Ownership: the registered implementation belongs to the session; Set()
// only borrows it, and the session clears it before it goes.

#include "streamcore/error.h"

class QObject;

namespace Orvo {

class PluginModel;
class RestoreContextProvider;

class SessionServices
{
public:
    virtual ~SessionServices() = default;

    // The registered implementation, or null while no session lives.
    static SessionServices* Get();
    // Registers `services` (null clears). Registering over another one is a
    // broken invariant: one session lives at a time.
    static void Set(SessionServices* services);
    // A provider that lives for the whole process and opens its passes with
    // the registered services' provider; without one it opens none (null).
    // Objects keep this one, so they never hold a provider past the session.
    static RestoreContextProvider* CurrentRestoreContextProvider();
    // Reports an object's change of error category to the registered
    // services; nothing while none is registered.
    static void ReportErrorCategoryChange(
        streamcore::Error::Category previous, streamcore::Error::Category current);

    // A debounced save of the session file, when the session may save.
    virtual void requestSave() = 0;
    // Appends one record to the session's error log at once.
    virtual void logError(const streamcore::Error& error) = 0;
    // Keeps the count of objects whose error is in the category Missing
    // Resource (one more on entering it, one fewer on leaving it).
    virtual void applyMissingResourceCountDelta(
        streamcore::Error::Category previous, streamcore::Error::Category current)
        = 0;
    virtual RestoreContextProvider* restoreContextProvider() = 0;
    // The session's plugins, through which stored layers find their kinds;
    // null before they are loaded.
    virtual const PluginModel* pluginsModel() const = 0;
    // The undo proxy through which property editors write to `object`.
    virtual QObject* undoProxyFor(QObject* object) = 0;
};

} // namespace Orvo
