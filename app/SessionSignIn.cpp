// Copyright Orvo Studio authors.
// The session's side of the sign-in: renewing the product account's token
// before it runs out.
//
// Least form: no account is signed in yet, so the refresh timer is never
// made; scheduling does nothing without it, and the delayed bootstrap that
// would make it finds nothing to refresh.

#include "Session.h"

namespace Orvo {

void Session::scheduleTokenRefresh()
{
    // The timer exists only once a sign-in has completed.
    if (!m_tokenRefreshTimer)
        return;
}

void Session::onAuthStrategyCompleted(const QString&, bool)
{
    // No strategy runs until the accounts subsystem provides them.
}

void Session::maybeBootstrapAuthRefresh()
{
    Step("token refresh bootstrap");
}

} // namespace Orvo
