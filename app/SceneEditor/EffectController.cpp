// Copyright Orvo Studio authors.
#include "SceneEditor/EffectController.h"

#include <QtQml/QQmlEngine>

namespace Orvo {

// static
EffectController* EffectController::Get()
{
    // Native code may reach it before any engine does; it lives until the
    // process ends.
    static EffectController* const instance = [] {
        auto* created = new EffectController();
        QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
        return created;
    }();
    return instance;
}

// static
EffectController* EffectController::create(QQmlEngine*, QJSEngine*) { return Get(); }

EffectController::EffectController()
    : QObject(nullptr)
{
}

EffectController::~EffectController() = default;

} // namespace Orvo
