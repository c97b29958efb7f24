// Copyright Orvo Studio authors.
#include "Backend/SoftwareUpdateController.h"

#include <QtQml/QQmlEngine>

#include "Session.h"
#include "base/check.h"

namespace Orvo {

// static
SoftwareUpdateController* SoftwareUpdateController::Get()
{
    Session& session = Session::Get();
    auto* instance = session.findChild<SoftwareUpdateController*>(QString(), Qt::FindDirectChildrenOnly);
    return instance ? instance : new SoftwareUpdateController(&session);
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
