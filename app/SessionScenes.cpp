// Copyright Orvo Studio authors.
// The scenes and canvases of the session: the current, focused and staged
// scene, and adding and deleting scenes.
//
// The scene lists hold no scenes yet, so addScene() records its interaction
// and returns null, destroyScene() finds nothing to delete, setting the
// current scene changes nothing and no scene has a portrait twin. The focus
// bookkeeping (focused list, its notifications, the staged scene) is whole.

#include <QtCore/QJsonObject>

#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "Model/VerticalScenesModel.h"
#include "Session.h"
#include "UserActions.h"
#include "base/check.h"
#include "base/logging.h"

namespace Orvo {

Scene* Session::currentScene() const
{
    if (m_isShutdown)
        return nullptr;
    CHECK(m_scenes);
    return m_scenes->currentScene();
}

void Session::setCurrentScene(Scene* scene)
{
    if (!scene || scene == currentScene())
        return;
    // Only a scene of one of the lists can become current, and the lists hold
    // none yet.
    VLOG(1) << "Session: scene to make current is in no scene list";
}

ScenesModelBase* Session::focusedScenesModel() const { return m_focusedScenesModel.get(); }

void Session::setFocusedScenesModel(ScenesModelBase* model)
{
    if (m_focusedScenesModel.get() == model)
        return;
    Scene* previous = focusedScene();
    m_focusedScenesModel = model;
    emit focusedScenesModelChanged();
    if (focusedScene() != previous)
        emit focusedSceneChanged();
}

Scene* Session::focusedScene() const
{
    ScenesModelBase* focused = m_focusedScenesModel.get();
    if (focused && focused == m_verticalScenesModel.data())
        return focused->currentScene();
    return currentScene();
}

Scene* Session::stagedScene() const { return m_stagedScene.get(); }

void Session::setStagedScene(Scene* scene)
{
    if (m_stagedScene.get() == scene)
        return;
    m_stagedScene = scene;
    emit stagedSceneChanged();
}

void Session::setVerticalCanvasWasEnabledOnce(bool enabled)
{
    if (m_verticalCanvasWasEnabledOnce == enabled)
        return;
    m_verticalCanvasWasEnabledOnce = enabled;
    emit verticalCanvasWasEnabledOnceChanged();
}

Scene* Session::addScene()
{
    RecordInteraction(u"sceneAdded");
    return nullptr;
}

void Session::destroyScene(Scene* scene)
{
    if (!scene)
        return;
    LOG(WARNING) << "Scene not found in project tree";
}

QString Session::portraitSceneIdFor(Scene*) { return QString(); }

} // namespace Orvo
