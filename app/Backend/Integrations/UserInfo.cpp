// Copyright Orvo Studio authors.
#include "Backend/Integrations/UserInfo.h"

namespace Orvo {

UserInfo::UserInfo(QObject* parent)
    : QObject(parent)
{
}

UserInfo::~UserInfo() = default;

void UserInfo::setAccessToken(const QString& token) { m_accessToken = token; }

} // namespace Orvo
