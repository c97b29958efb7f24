// Copyright Orvo Studio authors.
// Crash recovery of the session load: whether the previous run crashed while
// restoring, and what the user is offered then; copies of the session file.

#include "Session.h"

#include <QtCore/QUrl>

#include "SessionStorage.h"
#include "UserActions.h"
#include "base/logging.h"
#include "oqk/qt/path_utils.h"

namespace Orvo {

bool Session::maybeStartCrashRecovery()
{
    if (!m_restoreContext || !m_restoreContext->InCrashRecovery())
        return false;
    {
        // The user works in an empty scene while deciding; nothing of it is
        // saved until a session is loaded or the user keeps this one.
        ScopedBlockInteractionRecording blockRecording;
        addFreshScene();
    }
    if (m_restoreContext->NeedsFreshSession()) {
        LOG(WARNING) << "The last run crashed while restoring the session; offering a fresh session";
        setCrashState(SessionStorage::backupCrashSession(std::nullopt)
                ? CrashState::FreshSession
                : CrashState::RecoveryFailure);
    } else {
        LOG(WARNING) << "The last run crashed while restoring the session; a retry skips the layer "
                        "that crashed";
        setCrashState(CrashState::RecoveryInProgress);
    }
    return true;
}

void Session::keepFreshSession()
{
    if (m_sessionLoaded || m_isShutdown)
        return;
    // Ending the held pass removes the crash record: the next start begins
    // without recovery. From here on the fresh session is saved like any.
    m_restoreContext = nullptr;
    m_sessionLoaded = true;
    setCrashState(CrashState::Ok);
    requestSaveSession();
}

bool Session::saveSessionBackup(const QUrl& fileUrl)
{
    const std::optional<base::FilePath> path = oqk::toFilePath(fileUrl);
    if (!path)
        return false;
    return SessionStorage::backupCrashSession(*path);
}

} // namespace Orvo
