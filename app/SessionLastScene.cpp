// Copyright Orvo Studio authors.
// The session's first load: the last session from the session file, or one
// fresh scene when there is none or --fresh-session asks for it.
//
// No session store exists yet, so the load only says what it would do; it
// restores nothing and starts no scene, and the session is not marked loaded
// (saves stay off).

#include "Session.h"

#include "base/command_line.h"
#include "base/logging.h"

namespace Orvo {

void Session::reloadLastScene()
{
    if (m_isShutdown)
        return;
    if (base::CommandLine::ForCurrentProcess()->HasSwitch("fresh-session"))
        LOG(INFO) << "Session load is unavailable: one fresh scene would be started.";
    else
        LOG(INFO) << "Session load is unavailable: the last session would be restored.";
    Step("last scene reload");
}

} // namespace Orvo
