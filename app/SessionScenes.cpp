// Copyright Orvo Studio authors.
// The scenes and canvases of the session: the current, focused and staged
// scene, and adding and deleting scenes.
//
// Scenes are added to and deleted from the landscape list, which keeps the
// current scene; no scene has a portrait twin yet. The focus bookkeeping
// (focused list, its notifications, the staged scene) is whole.

#include <memory>

#include <QtCore/QJsonObject>

#include "Core/ScopedObjectPtr.h"
#include "Core/UndoSystem.h"
#include "DestroySceneCommand.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "Model/VerticalScenesModel.h"
#include "Session.h"
#include "UserActions.h"
#include "Utils/Native/NameUtils.h"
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
    if (m_scenes->indexOf(scene) < 0) {
        // The portrait list holds no scenes of its own yet.
        VLOG(1) << "Session: scene to make current is in no scene list";
        return;
    }
    Scene* previous = currentScene();
    if (previous)
        previous->transitionOut();
    m_scenes->setCurrentScene(scene);
    scene->transitionIn();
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
    std::unique_ptr<Scene> scene = m_scenes->CreateScene(base::UnguessableToken::Create());
    scene->setName(NameUtils::GetUniqueName(QStringLiteral("Scene"), m_scenes->GetNamingContext()));
    Scene* added = m_scenes->InsertAtImpl(m_scenes->count(), std::move(scene));
    // The first scene of an empty canvas is the one on it.
    if (!currentScene())
        setCurrentScene(added);
    RecordInteraction(u"sceneAdded");
    return added;
}

void Session::destroyScene(Scene* scene)
{
    if (!scene)
        return;
    if (m_scenes->count() == 1) {
        LOG(WARNING) << "Cannot delete the last scene";
        return;
    }
    const int row = m_scenes->indexOf(scene);
    if (row < 0) {
        LOG(WARNING) << "Scene not found in project tree";
        return;
    }
    m_undoSystem->executeCommand(std::make_unique<DestroySceneCommand>(this, scene->GetID(), row));
}

QString Session::portraitSceneIdFor(Scene*) { return QString(); }

} // namespace Orvo
