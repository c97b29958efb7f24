// Copyright Orvo Studio authors.
// The session's side of the sign-in: the REST API client and user-data
// service, signing out, and renewing the product account's token before it
// runs out.
//
// No sign-in strategy exists yet, so authenticate() and refreshAuth() only
// say that sign-in is unavailable, a strategy never completes and the
// refresh timer is never made (scheduling does nothing without it). logout()
// signs the user out of the session's user information; it does not open
// the provider's logout page yet.

#include <string>
#include <utility>


#include "Backend/Integrations/AuthController.h"
#include "Backend/Integrations/UserInfo.h"
#include "Model/OutputsController.h"
#include "Model/UserPrefs.h"
#include "Session.h"
#include "base/check.h"
#include "base/command_line.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/strings/redact_for_logging.h"
#include "base/task/bind_post_task.h"
#include "base/task/single_thread_task_runner.h"
#include "streamcore/genapi/orvo_api.h"
#include "streamcore/platform.h"
#include "streamcore/user_data_service.h"

namespace Orvo {

namespace {

constexpr char kOrvoApiEndpointSwitch[] = "orvo-api-endpoint";

// The REST API's base address when no switch names one. No address is built
// into this build: the client is made without one, and its requests come
// with the REST client and its configuration.
constexpr char kDefaultOrvoApiEndpoint[] = "";

} // namespace

scoped_refptr<streamcore::genapi::OrvoAPI> Session::orvoApi()
{
    if (m_orvoApi)
        return m_orvoApi;
    const base::CommandLine& commandLine = *base::CommandLine::ForCurrentProcess();
    std::string endpoint = kDefaultOrvoApiEndpoint;
    if (commandLine.HasSwitch(kOrvoApiEndpointSwitch)) {
        endpoint = commandLine.GetSwitchValueASCII(kOrvoApiEndpointSwitch);
        // An address may carry credentials in its user information or query;
        // the log gets neither.
        LOG(INFO) << "Using custom API endpoint: " << base::RedactUrlForLogging(endpoint);
    }
    // The platform exists wherever its early initialisation ran on this
    // thread; test programs without one get a client without a service.
    scoped_refptr<streamcore::APIService> apiService;
    if (streamcore::IsMainThread()) {
        apiService = streamcore::Platform::Current()->GetAPIService();
        // A 401 from any request comes back here, on the main thread, and
        // only while the session lives.
        apiService->SetAuthFailureCallback(base::BindPostTask(
            base::SingleThreadTaskRunner::GetCurrentDefault(),
            base::BindRepeating(&Session::refreshAuthFromAuthFailure, GetWeakPtr())));
    }
    m_orvoApi = streamcore::genapi::OrvoAPI::Create(
        std::move(apiService), std::move(endpoint),
        userPrefs()->userInfo()->accessToken().toStdString());
    return m_orvoApi;
}

scoped_refptr<streamcore::UserDataService> Session::userDataService()
{
    if (!m_userDataService)
        m_userDataService = streamcore::UserDataService::Create(orvoApi());
    return m_userDataService;
}

void Session::authenticate(bool)
{
    CHECK(m_authController);
    LOG(WARNING) << "Sign-in is unavailable.";
}

void Session::refreshAuth()
{
    CHECK(m_authController);
    if (m_isShutdown)
        return;
    const UserInfo* user = m_userPrefs ? m_userPrefs->userInfo() : nullptr;
    if (!user || user->refreshToken().isEmpty())
        return;
    LOG(WARNING) << "Sign-in refresh is unavailable.";
}

void Session::refreshUserData() { userDataService()->RefreshAllData(); }

bool Session::canLogout() const
{
    return !m_outputs || (!m_outputs->isStreaming() && !m_outputs->isRecording());
}

void Session::logout()
{
    if (!canLogout()) {
        LOG(WARNING) << "Ignoring logout while streaming or recording.";
        return;
    }
    if (m_tokenRefreshTimer)
        m_tokenRefreshTimer->Stop();
    emit logoutInitiated();
    UserInfo* user = userPrefs()->userInfo();
    user->setRefreshToken(QString());
    user->setAccessToken(QString());
}

void Session::refreshAuthFromAuthFailure()
{
    UserInfo* user = userPrefs()->userInfo();
    if (!user->refreshToken().isEmpty()) {
        m_failureRefreshPending = true;
        refreshAuth();
        return;
    }
    user->setAccessToken(QString());
}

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
