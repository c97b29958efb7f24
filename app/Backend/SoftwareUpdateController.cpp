// Copyright Orvo Studio authors.
#include "Backend/SoftwareUpdateController.h"

#include <QtQml/QQmlEngine>

#include "Backend/BackendServiceOwner.h"
#include "base/check.h"

namespace Orvo {

// static
SoftwareUpdateController* SoftwareUpdateController::Get()
{
    QObject& owner = BackendServiceOwner::Get();
    auto* instance = owner.findChild<SoftwareUpdateController*>(QString(), Qt::FindDirectChildrenOnly);
    return instance ? instance : new SoftwareUpdateController(&owner);
}

// static
SoftwareUpdateController* SoftwareUpdateController::create(QQmlEngine* engine, QJSEngine*)
{
    SoftwareUpdateController* instance = Get();
    instance->m_engineGuard.Check(instance, engine);
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

SoftwareUpdateController::SoftwareUpdateController(QObject* parent)
    : QObject(parent)
{
}

SoftwareUpdateController::~SoftwareUpdateController() = default;

} // namespace Orvo
