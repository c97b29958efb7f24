// Copyright Orvo Studio authors.
#include "Backend/StreamEventsController.h"

#include "Backend/Integrations/AuthController.h"
#include "Model/OutputsController.h"
#include "Model/ScenesModelBase.h"

namespace Orvo {

StreamEventsController::StreamEventsController(IntegrationRegistry* registry,
                                               IntegrationManager* integrationManager,
                                               AuthController* authController,
                                               QNetworkAccessManager* networkAccessManager,
                                               QObject* parent)
    : QObject(parent)
    , m_registry(registry)
    , m_integrationManager(integrationManager)
    , m_authController(authController)
    , m_networkAccessManager(networkAccessManager)
{
}

StreamEventsController::~StreamEventsController() = default;

void StreamEventsController::connectStateInfoSources(ScenesModelBase* scenes, OutputsController* outputs)
{
    m_scenes = scenes;
    m_outputs = outputs;
}

} // namespace Orvo
