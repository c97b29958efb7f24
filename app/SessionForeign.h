// Copyright Orvo Studio authors.
#pragma once

// Registers the process's session as the QML singleton `Session` of module
// Orvo. The session is made by the application object right after the QML
// engine and before the root window loads; QML gets that one object,
// natively owned, so no engine or QML object ever deletes it.
//
// Threading: main thread, like the engine.

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "Session.h"
#include "base/check.h"

namespace Orvo {

class SessionForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::Session)
    QML_NAMED_ELEMENT(Session)
    QML_SINGLETON

public:
    // A request before the session exists is a start-up ordering bug.
    static Session* create(QQmlEngine*, QJSEngine*)
    {
        CHECK(Session::HasInstance()) << "QML asked for the session before it was created";
        Session* session = Session::GetPtr();
        QJSEngine::setObjectOwnership(session, QJSEngine::CppOwnership);
        return session;
    }
};

} // namespace Orvo
