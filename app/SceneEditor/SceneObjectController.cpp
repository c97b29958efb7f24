// Copyright Orvo Studio authors.
#include "SceneEditor/SceneObjectController.h"

#include <QtCore/QDebug>

#include "Core/ObjectIDPtr.h"
#include "Core/UndoSystem.h"
#include "Model/AppAPI.h"
#include "Model/ItemSelectionModel.h"
#include "Model/GroupSceneObject.h"
#include "Model/ItemTreeModel.h"
#include "Model/Plugin.h"
#include "Model/PluginModel.h"
#include "Model/SceneObjectSourceModel.h"
#include "Model/SessionServices.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "SceneEditor/AddSceneObjectCommand.h"
#include "SceneEditor/GroupSceneObjectsCommand.h"
#include "SceneEditor/UngroupSceneObjectCommand.h"
#include "SceneEditor/RemoveSceneObjectsCommand.h"
#include "UserActions.h"
#include "base/check.h"
#include "base/logging.h"

namespace Orvo {

SceneObjectController::SceneObjectController(QObject* parent)
    : QObject(parent)
    , m_undoSystem(nullptr)
{
}

SceneObjectController::SceneObjectController(UndoSystem* undoSystem, QObject* parent)
    : QObject(parent)
    , m_undoSystem(undoSystem)
{
    CHECK(m_undoSystem);
}

UndoSystem* SceneObjectController::undoSystem() const
{
    if (m_undoSystem)
        return m_undoSystem;
    UndoSystem* current = UndoSystem::current();
    if (!current)
        LOG(WARNING) << "No session's undo system: the layer edit is not made.";
    return current;
}

SceneObjectController::~SceneObjectController() = default;

SceneObject* SceneObjectController::createSceneObject(
    Scene* scene, SceneObjectSource* source, QVariantMap initialProps)
{
    CHECK(scene);
    CHECK(source);
    ItemTreeModel* tree = scene->layers();
    const ItemSelectionModel::InsertionPoint point = scene->selectionModel()->insertionPoint();
    Item* parent = nullptr;
    if (point.parent.isValid())
        parent = tree->data(point.parent, static_cast<int>(ItemTreeModel::Roles::Item))
                     .value<Item*>();
    if (!parent)
        parent = scene;
    const int row = point.row > 0 ? point.row : 0;

    AppAPI* api = AppAPI::MaybeGetPtr();
    const int maxDepth = api ? api->maxGroupDepth() : 0;
    if (maxDepth > 0 && tree->depthOfItem(parent) >= maxDepth) {
        const QString message
            = QStringLiteral(
                  "Cannot create layer as the maximum nesting depth of %0 would be exceeded.")
                  .arg(maxDepth);
        emit api->openMessageDialog(nullptr,
            QVariantMap { { QStringLiteral("title"), QStringLiteral("Cannot Create Layer") },
                { QStringLiteral("message"), message } });
        LOG(WARNING) << message.toStdString();
        RecordInteraction(u"sceneObjectAddedFailedDueToMaxGroupDepth");
        return nullptr;
    }
    return create(scene, source, std::move(initialProps), parent, row);
}

SceneObject* SceneObjectController::createSceneObjectAndInsertOnTop(
    Scene* scene, SceneObjectSource* source, QVariantMap initialProps)
{
    CHECK(scene);
    CHECK(source);
    return create(scene, source, std::move(initialProps), scene, 0);
}

SceneObject* SceneObjectController::create(
    Scene* scene, SceneObjectSource* source, QVariantMap initialProps, Item* parent, int row)
{
    UndoSystem* undo = undoSystem();
    if (!undo)
        return nullptr;
    const base::UnguessableToken objectId = base::UnguessableToken::Create();
    undo->executeCommand(CreateAddSceneObjectCommand(
        scene->id(), source, std::move(initialProps), parent->id(), row, objectId));
    return ObjectIDPtr<SceneObject>(objectId).get();
}

void SceneObjectController::removeSceneObjects(SceneObject* object)
{
    if (!object)
        return;
    Scene* scene = object->scene();
    UndoSystem* undo = undoSystem();
    if (!scene || !undo)
        return;
    undo->executeCommand(CreateRemoveSceneObjectsCommand(scene->id(), { object->id() }));
}

void SceneObjectController::removeSelectedSceneObjects(Scene* scene)
{
    if (!scene) {
        qWarning() << "No scene provided.";
        return;
    }
    UndoSystem* undo = undoSystem();
    if (scene->id().is_empty() || !ObjectIDPtr<Scene>(scene->id()).get() || !undo)
        return;
    undo->executeCommand(CreateRemoveSceneObjectsCommand(
        scene->id(), scene->selectionModel()->topLevelSortedSelectedIds()));
}

void SceneObjectController::groupSelectedSceneObjects(Scene* scene)
{
    UndoSystem* undo = undoSystem();
    if (!scene || !undo)
        return;
    std::vector<base::UnguessableToken> ids = scene->selectionModel()->topLevelSortedSelectedIds();
    if (ids.empty())
        return;
    AppAPI* api = AppAPI::MaybeGetPtr();
    const int maxDepth = api ? api->maxGroupDepth() : 0;
    if (maxDepth > 0) {
        ItemTreeModel* tree = scene->layers();
        for (const base::UnguessableToken& id : scene->selectionModel()->selectedIds()) {
            Item* layer = tree->FindById(id);
            if (!layer || tree->depthOfItem(layer) < maxDepth)
                continue;
            const QString message = QStringLiteral("The current selection cannot be grouped as it "
                                                   "would exceed the maximum group depth of %0.")
                                        .arg(maxDepth);
            emit api->openMessageDialog(nullptr,
                QVariantMap {
                    { QStringLiteral("title"), QStringLiteral("Cannot Group Selected Items") },
                    { QStringLiteral("message"), message } });
            LOG(WARNING) << message.toStdString();
            return;
        }
    }
    undo->executeCommand(CreateGroupSceneObjectsCommand(
        scene->id(), std::move(ids), GroupKind(), base::UnguessableToken::Create()));
}

void SceneObjectController::ungroupSelectedSceneObjects(Scene* scene)
{
    UndoSystem* undo = undoSystem();
    if (!scene || !undo)
        return;
    const QModelIndexList selected = scene->selectionModel()->topLevelSelectedIndexes();
    if (selected.size() != 1)
        return;
    auto* group = qobject_cast<GroupSceneObject*>(
        selected.first().data(static_cast<int>(ItemTreeModel::Roles::Item)).value<Item*>());
    if (!group)
        return;
    undo->executeCommand(CreateUngroupSceneObjectCommand(scene->id(), group->id(), GroupKind()));
}

SceneObjectSource* SceneObjectController::GroupKind()
{
    SessionServices* services = SessionServices::Get();
    const PluginModel* plugins = services ? services->pluginsModel() : nullptr;
    Plugin* plugin = plugins ? plugins->findByName(QStringLiteral("OrvoStudio")) : nullptr;
    if (!plugin)
        return nullptr;
    // The kind's full name is its plugin's name and its own.
    return plugin->sceneObjectSourcesModel()->findByFullName(QStringLiteral("OrvoStudio/Group"));
}

} // namespace Orvo
