// Copyright Orvo Studio authors.
#include "Backend/Integrations/AuthController.h"

namespace Orvo {

AuthController::AuthController(QObject* parent, QNetworkAccessManager* networkAccessManager,
                               QObject* context)
    : QObject(parent)
    , m_networkAccessManager(networkAccessManager)
    , m_context(context)
{
}

AuthController::~AuthController() = default;

bool AuthController::hasActiveStrategy(const QString&) const { return false; }

} // namespace Orvo
