// Copyright Orvo Studio authors.
// The session's persistence: save requests, the session file, exports and
// imports of session files.
//
// Least form: no session store exists yet, so a save request has nothing to
// restart, an export writes nothing and says so, and an import is refused
// with a log line.

#include "Session.h"

#include <QtCore/QUrl>

#include "base/logging.h"

namespace Orvo {

void Session::requestSaveSession() { }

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
