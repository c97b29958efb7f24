// Copyright Orvo Studio authors.
#include "Backend/Integrations/UserObserver.h"

#include <utility>

#include "Backend/Integrations/UserInfo.h"
#include "base/check.h"

namespace Orvo {

UserObserver::UserObserver(UserInfo* userInfo)
    : QObject(nullptr)
    , m_userInfo(userInfo)
{
    CHECK(userInfo);
    connect(userInfo, &UserInfo::accessTokenChanged, this, &UserObserver::onAccessTokenChanged);
}

UserObserver::~UserObserver()
{
    if (m_service)
        m_service->RemoveObserver(this);
}

void UserObserver::SetUserDataService(scoped_refptr<streamcore::UserDataService> service)
{
    if (m_service)
        m_service->RemoveObserver(this);
    m_service = std::move(service);
    if (!m_service)
        return;
    m_serviceObservation = m_service->AddObserver(this);
    onAccessTokenChanged();
}

void UserObserver::OnUserDataUpdated(const std::optional<streamcore::genapi::User>&)
{
    ++m_userDataUpdates;
}

void UserObserver::onAccessTokenChanged()
{
    if (!m_service || !m_userInfo)
        return;
    // The service fetches the user itself when a token arrives. The user
    // information has no subject identifier yet, so a renewed token drops
    // the cached user until the next fetch.
    m_service->SetAccessToken(m_userInfo->accessToken().toStdString(), std::string());
}

} // namespace Orvo
