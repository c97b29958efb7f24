// Copyright Orvo Studio authors.
#include "DestroySceneCommand.h"

#include <algorithm>
#include <memory>

#include "Core/ScopedObjectPtr.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "Model/VerticalScenesModel.h"
#include "base/json/values_util.h"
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
    m_storedTwin.reset();
    if (VerticalScenesModel* portrait = m_session->verticalScenesModel()) {
        base::Value::Dict twin;
        portrait->storeSceneTo(row, twin, /*withId=*/true);
        if (!twin.empty())
            m_storedTwin = std::move(twin);
    }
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
    VerticalScenesModel* portrait = m_session->verticalScenesModel();
    std::optional<base::UnguessableToken> twinId;
    if (m_storedTwin)
        twinId = base::ValueToUnguessableToken(m_storedTwin->Find("id"));
    if (portrait && twinId)
        portrait->setPendingLinkedSceneId(m_sceneId, *twinId);
    const int row = std::clamp(m_row, 0, scenes->count());
    Scene* restored = scenes->InsertAtImpl(row, std::move(scene));
    if (portrait && twinId) {
        base::Value::Dict twin = std::move(*m_storedTwin);
        if (portrait->enabled()) {
            Scene* linked = portrait->GetItemAt(row);
            CHECK(linked && linked->id() == *twinId);
            twin.Remove("id");
        }
        portrait->restoreScene(row, nullptr, twin);
    }
    m_storedTwin.reset();
    if (m_wasCurrent)
        m_session->setCurrentScene(restored);
    m_session->requestSaveSession();
}

} // namespace Orvo
