// Copyright Orvo Studio authors.
#include "SceneEditor/SceneManager.h"

#include <QtQml/QQmlEngine>

namespace Orvo {

// static
SceneManager* SceneManager::Get()
{
    // Native code may reach it before any engine does; it lives until the
    // process ends.
    static SceneManager* const instance = [] {
        auto* created = new SceneManager();
        QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
        return created;
    }();
    return instance;
}

// static
SceneManager* SceneManager::create(QQmlEngine*, QJSEngine*) { return Get(); }

SceneManager::SceneManager()
    : QObject(nullptr)
{
}

SceneManager::~SceneManager() = default;

} // namespace Orvo
