// Copyright Orvo Studio authors.
#include "Backend/System.h"

#include <QtQml/QQmlEngine>

#include "Backend/BackendServiceOwner.h"
#include "base/check.h"

namespace Orvo {

// static
System* System::Get()
{
    QObject& owner = BackendServiceOwner::Get();
    auto* instance = owner.findChild<System*>(QString(), Qt::FindDirectChildrenOnly);
    return instance ? instance : new System(&owner);
}

// static
System* System::Create() { return Get(); }

// static
System* System::create(QQmlEngine*, QJSEngine*)
{
    System* instance = Get();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

System::System(QObject* parent)
    : QObject(parent)
{
}

System::~System() = default;

void System::refreshVCDInfo() { }

void System::refreshCaptureSources() { }

QVariantList System::getDisplaysForTesting() const { return {}; }

QVariantList System::getWindowsForTesting() const { return {}; }

} // namespace Orvo
