// Copyright Orvo Studio authors.
#include "Model/UserPrefs.h"

#include "Backend/Integrations/UserInfo.h"

namespace Orvo {

// static
oqk::scoped_qptr<UserPrefs> UserPrefs::Create(IntegrationRegistry* registry)
{
    return oqk::make_qptr<UserPrefs>(registry);
}

UserPrefs::UserPrefs(IntegrationRegistry* registry)
    : m_registry(registry)
    , m_userInfo(new UserInfo(this))
{
}

UserPrefs::~UserPrefs() = default;

void UserPrefs::setHorizontalSceneSize(const QSize& size)
{
    if (m_horizontalSceneSize == size)
        return;
    m_horizontalSceneSize = size;
    emit horizontalSceneSizeChanged();
}

void UserPrefs::setHorizontalSceneFrameRate(double rate)
{
    if (m_horizontalSceneFrameRate == rate)
        return;
    m_horizontalSceneFrameRate = rate;
    emit horizontalSceneFrameRateChanged();
}

void UserPrefs::setIsEncoderViewVisible(bool visible)
{
    if (m_isEncoderViewVisible == visible)
        return;
    m_isEncoderViewVisible = visible;
    emit isEncoderViewVisibleChanged();
}

void UserPrefs::setAllowWebSocketRemote(bool allow)
{
    if (m_allowWebSocketRemote == allow)
        return;
    m_allowWebSocketRemote = allow;
    emit allowWebSocketRemoteChanged();
}

} // namespace Orvo
