// Copyright Orvo Studio authors.
#include "DestroySceneCommand.h"

#include <algorithm>
#include <memory>

#include "Core/ScopedObjectPtr.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "Session.h"

namespace Orvo {

DestroySceneCommand::DestroySceneCommand(Session* session, base::UnguessableToken sceneId, int row)
    : m_session(session)
    , m_sceneId(sceneId)
    , m_row(row)
{
    CHECK(m_session);
}

DestroySceneCommand::~DestroySceneCommand() = default;

QString DestroySceneCommand::description() const { return QObject::tr("Delete Scene"); }

bool DestroySceneCommand::execute()
{
    ScenesModel* scenes = m_session->scenes();
    Scene* scene = scenes ? scenes->FindSceneByID(m_sceneId) : nullptr;
    // The last scene stays: the canvas always shows one.
    if (!scene || scenes->count() < 2) {
        notifyStackCorruption();
        return true;
    }
    const int row = scenes->indexOf(scene);
    m_wasCurrent = scene == m_session->currentScene();
    if (m_wasCurrent)
        m_session->setCurrentScene(scenes->GetItemAt(row > 0 ? row - 1 : 1));
    base::Value::Dict stored;
    scene->storeTo(stored, /*withId=*/true);
    m_stored = std::move(stored);
    scoped_object_ptr<Scene>(scenes->TakeItemAtImpl(row).release());
    m_session->requestSaveSession();
    return true;
}

void DestroySceneCommand::revert()
{
    ScenesModel* scenes = m_session->scenes();
    if (!scenes || !m_stored || scenes->FindSceneByID(m_sceneId)) {
        notifyStackCorruption();
        return;
    }
    std::unique_ptr<Scene> scene = scenes->CreateScene(m_sceneId);
    scene->restoreFrom(nullptr, *m_stored);
    m_stored.reset();
    Scene* restored = scenes->InsertAtImpl(std::clamp(m_row, 0, scenes->count()), std::move(scene));
    if (m_wasCurrent)
        m_session->setCurrentScene(restored);
    m_session->requestSaveSession();
}

} // namespace Orvo
