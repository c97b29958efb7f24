// Copyright Orvo Studio authors.
// Crash recovery of the session load: whether the previous run crashed while
// restoring, and what the user is offered then.
//
// The session keeps no restore context yet (nothing is loaded from a session
// store), so there is never a crash to recover from and the load goes on
// normally; a backup copy of the session file is refused (false) with a log
// line.

#include "Session.h"

#include <QtCore/QUrl>

#include "base/logging.h"

namespace Orvo {

bool Session::maybeStartCrashRecovery()
{
    return false;
}

bool Session::saveSessionBackup(const QUrl& fileUrl)
{
    LOG(WARNING) << "Session backups are unavailable: "
                 << fileUrl.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toStdString();
    return false;
}

} // namespace Orvo
