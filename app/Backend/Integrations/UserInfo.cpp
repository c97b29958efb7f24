// Copyright Orvo Studio authors.
#include "Backend/Integrations/UserInfo.h"

namespace Orvo {

UserInfo::UserInfo(QObject* parent)
    : QObject(parent)
{
}

UserInfo::~UserInfo() = default;

void UserInfo::setAccessToken(const QString& token)
{
    if (m_accessToken == token)
        return;
    const bool wasAuthenticated = isAuthenticated();
    m_accessToken = token;
    emit accessTokenChanged();
    if (wasAuthenticated != isAuthenticated())
        emit isAuthenticatedChanged();
}

void UserInfo::setRefreshToken(const QString& token) { m_refreshToken = token; }

void UserInfo::setEmail(const QString& email) { m_email = email; }

void UserInfo::setExpirationTime(const QDateTime& expirationTime)
{
    if (m_expirationTime == expirationTime)
        return;
    m_expirationTime = expirationTime;
    emit expirationTimeChanged();
}

} // namespace Orvo
