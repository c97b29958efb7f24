// Copyright Orvo Studio authors.
// The gate in front of the session's first load: the document is loaded
// only once the user has signed in, skipped the sign-in, or the run does
// not ask for one.
//
// While the gate waits it does not start a sign-in refresh yet: there is no
// sign-in strategy to refresh.

#include "Session.h"

#include "Backend/Integrations/UserInfo.h"
#include "Model/UserPrefs.h"
#include "base/command_line.h"
#include "streamcore/platform.h"

namespace Orvo {

void Session::skipLoginForSession()
{
    if (m_skipLoginForSession)
        return;
    m_skipLoginForSession = true;
    maybeStartInitialSessionLoad();
}

void Session::maybeStartInitialSessionLoad()
{
    if (!m_isInitialized || m_initialLoadStarted || m_isShutdown || unsupportedHardware())
        return;

    const UserInfo* user = m_userPrefs ? m_userPrefs->userInfo() : nullptr;
    const bool mayLoad = streamcore::IsInTest()
        || base::CommandLine::ForCurrentProcess()->HasSwitch("skip-login") || m_skipLoginForSession
        || (user && user->isAuthenticated());
    if (!mayLoad) {
        // The gate runs again on every change of the sign-in state.
        Step("initial load waits for sign-in");
        return;
    }
    m_initialLoadStarted = true;
    Step("initial load started");
    reloadLastScene();
}

} // namespace Orvo
