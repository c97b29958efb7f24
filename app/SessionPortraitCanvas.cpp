// Copyright Orvo Studio authors.
// The portrait canvas of the session: switching it on and off, its twins'
// part of the session file, and the twin queries of scene templates.

#include <QtCore/QJsonObject>

#include "BackupManager.h"
#include "Core/UndoSystem.h"
#include "Model/ItemTreeModel.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "Model/VerticalScenesModel.h"
#include "QuickSceneRenderer.h"
#include "Session.h"
#include "UserActions.h"
#include "base/logging.h"

namespace Orvo {

namespace {

constexpr char kVerticalScenesKey[] = "verticalScenes";
constexpr char kVerticalCanvasEnabledKey[] = "verticalCanvasEnabled";

} // namespace

void Session::setVerticalCanvasEnabled(bool enabled)
{
    if (m_verticalCanvasEnabled == enabled)
        return;
    // No command recorded on one canvas layout may be undone on the other.
    m_undoSystem->clear();
    if (!enabled) {
        // The portrait twins stay in the session file, but a user who did not
        // mean to switch keeps a copy of the whole session as it was.
        if (!m_isRestoreInProgress && m_backups) {
            m_backups->saveBackup(QStringLiteral("Vertical Canvas Disabled"),
                QStringLiteral("Automatically created backup before disabling vertical canvas."));
        }
        m_verticalCanvasEnabled = false;
        if (m_focusedScenesModel.get() == m_verticalScenesModel.data())
            setFocusedScenesModel(m_scenes);
        setVerticalVirtualCamera(false);
    } else {
        m_verticalCanvasEnabled = true;
    }
    {
        ScopedBlockInteractionRecording blockRecording;
        m_verticalScenesModel->setEnabled(enabled);
    }
    if (Scene* portrait = m_verticalScenesModel->currentScene()) {
        verticalSceneRenderer()->setScene(portrait);
        if (enabled)
            portrait->transitionIn();
        else
            portrait->transitionOut();
    }
    if (m_verticalSceneRenderer)
        m_verticalSceneRenderer->setEnabled(enabled);
    emit verticalCanvasEnabledChanged();
    requestSaveSession();
    if (!m_isRestoreInProgress)
        RecordInteraction(
            u"verticalCanvas", QJsonObject { { QStringLiteral("enabled"), enabled } });
}

QString Session::portraitSceneIdFor(Scene* scene)
{
    const int row = scene ? m_scenes->indexOf(scene) : -1;
    if (row < 0)
        return QString();
    if (m_verticalCanvasEnabled) {
        const Scene* twin = m_verticalScenesModel->GetItemAt(row);
        return twin ? twin->idString() : QString();
    }
    base::Value::Dict stored;
    m_verticalScenesModel->storeSceneTo(row, stored, /*withId=*/true);
    const std::string* id = stored.FindString("id");
    return id ? QString::fromStdString(*id) : QString();
}

bool Session::portraitTwinIsEmpty(int row) const
{
    if (m_verticalCanvasEnabled) {
        const Scene* twin = m_verticalScenesModel->GetItemAt(row);
        return twin && twin->layers()->rowCount() == 0;
    }
    base::Value::Dict stored;
    m_verticalScenesModel->storeSceneTo(row, stored, /*withId=*/true);
    const base::Value::List* layers = Scene::GetSceneObjectsListFromStore(stored);
    return !layers || layers->empty();
}

void Session::storePortraitCanvasTo(base::Value::Dict& dict) const
{
    base::Value::List twins;
    m_verticalScenesModel->storeTo(twins);
    dict.Set(kVerticalScenesKey, std::move(twins));
}

void Session::restorePortraitCanvasSwitch(const base::Value::Dict& dict)
{
    setVerticalCanvasEnabled(dict.FindBool(kVerticalCanvasEnabledKey).value_or(false));
    setVerticalVirtualCamera(dict.FindBool("verticalVirtualCamera").value_or(false));
}

void Session::preparePortraitScenesRestore(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    CHECK(m_verticalScenesModel);
    if (const base::Value::List* twins = dict.FindList(kVerticalScenesKey))
        m_verticalScenesModel->preprocessRestoreList(std::move(context), *twins);
}

void Session::restorePortraitScenes(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    if (const base::Value::List* twins = dict.FindList(kVerticalScenesKey))
        m_verticalScenesModel->restoreFrom(std::move(context), *twins);
}

} // namespace Orvo
