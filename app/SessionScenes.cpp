// Copyright Orvo Studio authors.
// The scenes and canvases of the session: the current, focused and staged
// scene, and adding and deleting scenes.
//
// Scenes are added to and deleted from the landscape list, which keeps the
// current scene; the portrait list follows it with a twin at each row.

#include <memory>

#include <QtCore/QJsonObject>

#include "Core/ScopedObjectPtr.h"
#include "Model/ItemTreeModel.h"
#include "Core/UndoSystem.h"
#include "DestroySceneCommand.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "Model/VerticalScenesModel.h"
#include "QuickSceneRenderer.h"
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
    if (m_isShutdown)
        return;
    // A portrait twin stands for its landscape scene at the same row.
    if (scene && m_verticalScenesModel && m_verticalScenesModel->indexOf(scene) >= 0) {
        Scene* landscape = m_scenes->GetItemAt(m_verticalScenesModel->indexOf(scene));
        if (!landscape) {
            LOG(ERROR) << "No linked scene found!";
            return;
        }
        scene = landscape;
    }
    if (scene == currentScene())
        return;
    if (scene && m_scenes->indexOf(scene) < 0) {
        VLOG(1) << "Session: scene to make current is in no scene list";
        return;
    }
    Scene* previous = currentScene();
    Scene* previousPortrait = m_verticalScenesModel ? m_verticalScenesModel->currentScene() : nullptr;
    m_scenes->setCurrentScene(scene);
    Scene* portrait = m_verticalScenesModel ? m_verticalScenesModel->currentScene() : nullptr;
    if (m_sceneRenderer)
        m_sceneRenderer->setScene(scene);
    if (m_verticalSceneRenderer)
        m_verticalSceneRenderer->setScene(portrait);
    if (previous)
        previous->transitionOut();
    if (previousPortrait && previousPortrait != portrait)
        previousPortrait->transitionOut();
    if (scene)
        scene->transitionIn();
    if (portrait) {
        if (m_verticalCanvasEnabled)
            portrait->transitionIn();
        else
            portrait->transitionOut();
    }
    RecordInteraction(u"sceneChanged",
        QJsonObject { { QStringLiteral("name"), scene ? scene->name() : QStringLiteral("None") } });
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
    Scene* added = m_scenes->addScene();
    // The first scene of an empty canvas is the one on it; that is part of
    // adding, not a scene change of the user's.
    if (!currentScene()) {
        ScopedBlockInteractionRecording blockRecording;
        setCurrentScene(added);
    }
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
    RecordInteraction(u"sceneRemoved",
        QJsonObject { { QStringLiteral("sceneId"), scene->idString() },
            { QStringLiteral("layerCount"), scene->layers()->rowCount() } });
    m_undoSystem->executeCommand(std::make_unique<DestroySceneCommand>(this, scene->GetID(), row));
}

} // namespace Orvo
