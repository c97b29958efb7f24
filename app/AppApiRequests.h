// Copyright Orvo Studio authors.
#pragma once

// Requests from the session's code to the user interface, sent through the
// QML singleton `App` of the module "Orvo" (which sits above the session
// and so cannot be called directly from here). Each request is the
// singleton's signal of the same name; with no application engine, or
// before the module is loaded, a request is dropped and false returned.
//
// Threading: main thread only.

#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace Orvo {

class AppApiRequests
{
public:
    static bool OpenMessageDialog(const QVariantMap& options);
    static bool OpenOrvo2OrvoInviteDialog(const QString& roomId);
};

} // namespace Orvo
