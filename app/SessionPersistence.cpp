// Copyright Orvo Studio authors.
// The session's persistence: save requests, the session file, exports and
// imports of session files.
//
// No session store exists yet, so a save request has nothing to restart, a
// save stores nothing, an export writes nothing and says so, an import and a
// new session are refused with a log line, a reload loads nothing (false),
// and the store's shutdown has no pending save to drop.

#include "Session.h"

#include <QtCore/QUrl>

#include "base/logging.h"

namespace Orvo {

void Session::requestSaveSession() { }

void Session::saveSession() { LOG(WARNING) << "Session saving is unavailable."; }

void Session::newSession() { LOG(WARNING) << "A new session is unavailable."; }

bool Session::maybeLoadSession()
{
    LOG(WARNING) << "Session load is unavailable.";
    return false;
}

void Session::shutdownSessionStorage() { }

bool Session::exportToFile(const QUrl& fileUrl)
{
    LOG(WARNING) << "Session export is unavailable: "
                 << fileUrl.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toStdString();
    return false;
}

void Session::importFromFile(const QUrl& fileUrl)
{
    LOG(WARNING) << "Session import is unavailable: "
                 << fileUrl.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toStdString();
}

} // namespace Orvo
