// Copyright Orvo Studio authors.
// The session's first load: the last session from the session file, or one
// fresh scene when there is none or --fresh-session asks for it.
//
// A fresh start makes one scene and saves nothing until the user changes
// something, so --fresh-session alone leaves the session file untouched.

#include "Session.h"

#include "SessionStorage.h"
#include "UserActions.h"

#include "base/command_line.h"
#include "base/logging.h"

namespace Orvo {

void Session::reloadLastScene()
{
    if (m_isShutdown)
        return;
    m_isNewSession = false;
    const bool fresh = base::CommandLine::ForCurrentProcess()->HasSwitch("fresh-session");
    if (!fresh && !sessionStorage()->createdNewSessionStore()) {
        Step("last scene reload");
        maybeLoadSession();
        return;
    }
    if (fresh)
        LOG(INFO) << "Skipping session restore, --fresh-session was specified.";
    {
        ScopedBlockInteractionRecording blockRecording;
        addFreshScene();
    }
    // Nothing is saved here: the file stays as it was until the first
    // change of the fresh session asks for a save.
    m_isNewSession = true;
    m_sessionLoaded = true;
    m_stingerAudioTracksInitialized = true;
    m_isEmptySingleSceneOnStartup = true;
    emit isEmptySingleSceneOnStartupChanged();
    Step("last scene reload");
}

} // namespace Orvo
