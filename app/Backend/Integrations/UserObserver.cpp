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
    m_service->AddObserver(this);
    onAccessTokenChanged();
}

void UserObserver::OnUserDataUpdated() { ++m_userDataUpdates; }

void UserObserver::onAccessTokenChanged()
{
    if (!m_service || !m_userInfo)
        return;
    const std::string token = m_userInfo->accessToken().toStdString();
    m_service->SetAccessToken(token);
    if (!token.empty())
        m_service->RefreshAllData();
}

} // namespace Orvo
