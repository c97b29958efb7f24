// Copyright Orvo Studio authors.
#include "AppApiRequests.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

#include "Session.h"

namespace Orvo {
namespace {

// The module "Orvo" registers its types with major version 254.
QObject* AppSingleton()
{
    Session* session = Session::MaybeGetPtr();
    QQmlEngine* engine = session ? session->applicationEngine() : nullptr;
    if (!engine)
        return nullptr;
    const int typeId = qmlTypeId("Orvo", 254, 0, "App");
    return typeId >= 0 ? engine->singletonInstance<QObject*>(typeId) : nullptr;
}

} // namespace

// static
bool AppApiRequests::OpenMessageDialog(const QVariantMap& options)
{
    QObject* app = AppSingleton();
    return app
        && QMetaObject::invokeMethod(app, "openMessageDialog", Q_ARG(QObject*, nullptr),
            Q_ARG(QVariantMap, options));
}

// static
bool AppApiRequests::OpenOrvo2OrvoInviteDialog(const QString& roomId)
{
    QObject* app = AppSingleton();
    return app && QMetaObject::invokeMethod(app, "openOrvo2OrvoInviteDialog", Q_ARG(QString, roomId));
}

} // namespace Orvo
