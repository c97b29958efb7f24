// Copyright Orvo Studio authors.
#include "SceneEditor/SceneCommandSupport.h"

#include "Core/DestroySoonHelper.h"
#include "Model/GroupSceneObject.h"
#include "Model/ItemTreeModel.h"
#include "Model/RestoreContextProvider.h"
#include "Model/SceneObjectSource.h"
#include "base/functional/callback_helpers.h"
#include "base/logging.h"

namespace Orvo {

GroupSceneObject* CreateGroupFromKind(
    SceneObjectSource* kind, base::UnguessableToken id, const char* who)
{
    if (!kind) {
        LOG(WARNING) << who << "::createGroupSceneObject() needs a "
                     << "SceneObjectSource or subclass override.";
        return nullptr;
    }
    SceneObject* layer = kind->CreateSceneObjectImpl(id, {});
    if (auto* group = qobject_cast<GroupSceneObject*>(layer))
        return group;
    if (layer)
        DestroySoonHelper::DestroySoon(layer);
    return nullptr;
}

void RestoreGroupFrom(GroupSceneObject& group, const base::Value::Dict& stored)
{
    if (stored.empty())
        return;
    RestoreContextProvider* provider = group.restoreContextProvider();
    scoped_refptr<streamcore::RestoreContext> context
        = provider ? provider->createContext(base::DoNothing()) : nullptr;
    group.restoreFrom(context, stored);
}

void InsertLayersAt(
    Scene& scene, Item& parent, int row, std::vector<scoped_object_ptr<Item>> layers)
{
    ItemTreeModel* tree = scene.layers();
    for (scoped_object_ptr<Item>& layer : layers)
        tree->InsertItem(std::move(layer), tree->indexOf(&parent), row++);
}

base::Value::Dict DissolveGroup(Scene& scene, Item& group, Item& parent, int row)
{
    ItemTreeModel* tree = scene.layers();
    std::vector<scoped_object_ptr<Item>> children;
    while (group.childCount() > 0) {
        ItemTreeModel::TakeResult taken = tree->TakeItem(group.childAt(0));
        CHECK(taken.item);
        children.push_back(std::move(taken.item));
    }
    base::Value::Dict stored;
    group.storeTo(stored, /*withId=*/true);
    stored.Remove("id");
    tree->TakeItem(&group).item.reset();
    InsertLayersAt(scene, parent, row, std::move(children));
    return stored;
}

GroupSceneObject* InsertFilledGroup(Scene& scene, Item& parent, int row,
    scoped_object_ptr<GroupSceneObject> group, std::vector<scoped_object_ptr<Item>> layers)
{
    ItemTreeModel* tree = scene.layers();
    ItemTreeModel::InsertResult inserted
        = tree->InsertItem(std::move(group), tree->indexOf(&parent), row);
    auto* live = qobject_cast<GroupSceneObject*>(inserted.item.get());
    if (!live) {
        InsertLayersAt(scene, parent, row, std::move(layers));
        return nullptr;
    }
    InsertLayersAt(scene, *live, 0, std::move(layers));
    live->forceUpdateGroupBoundingBox();
    scene.selectionModel()->autoCorrectedSelect(
        tree->indexOf(live), QItemSelectionModel::ClearAndSelect);
    return live;
}

void SelectLayers(Scene& scene, const std::vector<base::UnguessableToken>& ids)
{
    QItemSelection selection;
    for (const base::UnguessableToken& id : ids) {
        const QModelIndex index = scene.layers()->FindIndexById(id);
        if (index.isValid())
            selection.select(index, index);
    }
    scene.selectionModel()->autoCorrectedSelect(selection, QItemSelectionModel::ClearAndSelect);
}

} // namespace Orvo
