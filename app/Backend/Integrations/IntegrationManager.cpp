// Copyright Orvo Studio authors.
#include "Backend/Integrations/IntegrationManager.h"

#include "Backend/Integrations/AuthController.h"

namespace Orvo {

IntegrationManager::IntegrationManager(QObject* parent)
    : QObject(parent)
{
}

IntegrationManager::~IntegrationManager() = default;

void IntegrationManager::setAuthController(AuthController* controller)
{
    m_authController = controller;
}

void IntegrationManager::setNetworkAccessManager(QNetworkAccessManager* networkAccessManager)
{
    m_networkAccessManager = networkAccessManager;
}

AuthController* IntegrationManager::authController() const { return m_authController; }

} // namespace Orvo
