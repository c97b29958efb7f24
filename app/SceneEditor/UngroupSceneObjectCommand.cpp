// Copyright Orvo Studio authors.
#include "SceneEditor/UngroupSceneObjectCommand.h"

#include <algorithm>

#include "Model/GroupSceneObject.h"
#include "Model/ItemTreeModel.h"
#include "Model/SceneObjectSource.h"
#include "SceneEditor/SceneCommandSupport.h"
#include "base/values.h"
#include "oqk/qt/weak_qptr.h"

namespace Orvo {
namespace {

class UngroupSceneObjectCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(UngroupSceneObjectCommand, UndoCommand, 0x554E4752)

public:
    UngroupSceneObjectCommand(base::UnguessableToken sceneId, base::UnguessableToken groupId,
        SceneObjectSource* groupKind)
        : m_scene(sceneId)
        , m_groupId(groupId)
        , m_groupKind(groupKind)
    {
    }

    std::string_view commandId() const override
    {
        return oqk::rtti::subtle::WrappedTypeName<UngroupSceneObjectCommand>::value;
    }
    QString description() const override { return QStringLiteral("Ungroup"); }

    bool execute() override
    {
        Scene* scene = m_scene.get();
        auto* group = qobject_cast<GroupSceneObject*>(ObjectIDPtr<Item>(m_groupId).get());
        Item* parent = group ? group->parentItemPointer() : nullptr;
        if (!scene || !group || !parent)
            return false;
        m_parentId = parent->id();
        m_row = parent->indexOfChild(group);
        m_restoredGroupId = group->id();
        m_childIds.clear();
        for (const scoped_object_ptr<Item>& child : group->childItems())
            m_childIds.push_back(child->id());

        scene->selectionModel()->clearSelection();
        m_storedGroup = DissolveGroup(*scene, *group, *parent, m_row);
        SelectLayers(*scene, m_childIds);
        return true;
    }

    void revert() override
    {
        Scene* scene = SceneForRevert(*this, m_scene);
        if (!scene)
            return;
        Item* parent = ObjectIDPtr<Item>(m_parentId).get();
        if (!parent) {
            notifyStackCorruption();
            return;
        }
        ItemTreeModel* tree = scene->layers();
        std::vector<std::pair<int, Item*>> pairs;
        for (const base::UnguessableToken& id : m_childIds) {
            Item* child = tree->FindById(id);
            if (!child) {
                notifyStackCorruption();
                return;
            }
            pairs.emplace_back(tree->indexOf(child).row(), child);
        }
        std::stable_sort(pairs.begin(), pairs.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<scoped_object_ptr<Item>> taken;
        for (const auto& pair : pairs)
            taken.push_back(std::move(tree->TakeItem(pair.second).item));
        std::reverse(taken.begin(), taken.end());

        scoped_object_ptr<GroupSceneObject> group(
            CreateGroupFromKind(m_groupKind.get(), m_restoredGroupId, "UngroupSceneObjectCommand"));
        if (!group) {
            notifyStackCorruption();
            InsertLayersAt(*scene, *parent, m_row, std::move(taken));
            return;
        }
        RestoreGroupFrom(*group, m_storedGroup);
        if (!InsertFilledGroup(*scene, *parent, m_row, std::move(group), std::move(taken)))
            notifyStackCorruption();
    }

private:
    ObjectIDPtr<Scene> m_scene;
    base::UnguessableToken m_groupId;
    oqk::weak_qptr<SceneObjectSource> m_groupKind;
    base::UnguessableToken m_parentId;
    base::UnguessableToken m_restoredGroupId;
    int m_row = 0;
    std::vector<base::UnguessableToken> m_childIds;
    base::Value::Dict m_storedGroup;
};

} // namespace

std::unique_ptr<UndoCommand> CreateUngroupSceneObjectCommand(
    base::UnguessableToken sceneId, base::UnguessableToken groupId, SceneObjectSource* groupKind)
{
    return std::make_unique<UngroupSceneObjectCommand>(sceneId, groupId, groupKind);
}

} // namespace Orvo
