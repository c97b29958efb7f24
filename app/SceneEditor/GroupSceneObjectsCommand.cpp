// Copyright Orvo Studio authors.
#include "SceneEditor/GroupSceneObjectsCommand.h"

#include <algorithm>
#include <climits>
#include <set>

#include "Model/GroupSceneObject.h"
#include "Model/ItemTreeModel.h"
#include "Model/SceneObjectSource.h"
#include "SceneEditor/SceneCommandSupport.h"
#include "base/logging.h"
#include "base/values.h"
#include "oqk/qt/weak_qptr.h"

namespace Orvo {
namespace {

class GroupSceneObjectsCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(GroupSceneObjectsCommand, UndoCommand, 0x47525550)

public:
    GroupSceneObjectsCommand(base::UnguessableToken sceneId,
        std::vector<base::UnguessableToken> selectedIds, SceneObjectSource* groupKind,
        base::UnguessableToken groupId)
        : m_scene(sceneId)
        , m_selectedIds(std::move(selectedIds))
        , m_groupKind(groupKind)
        , m_groupId(groupId)
    {
    }

    std::string_view commandId() const override
    {
        return oqk::rtti::subtle::WrappedTypeName<GroupSceneObjectsCommand>::value;
    }
    QString description() const override { return QStringLiteral("Create Group"); }

    bool execute() override
    {
        Scene* scene = m_scene.get();
        if (!scene || m_selectedIds.empty())
            return false;
        ItemTreeModel* tree = scene->layers();
        const std::set<base::UnguessableToken> selected(m_selectedIds.begin(), m_selectedIds.end());
        std::vector<std::pair<int, Item*>> pairs;
        int lowestRow = INT_MAX;
        Item* commonParent = nullptr;
        for (const base::UnguessableToken& id : m_selectedIds) {
            Item* layer = tree->FindById(id);
            if (!layer)
                continue;
            Item* parent = layer->parentItemPointer();
            if (parent && selected.contains(parent->id()))
                continue;
            if (!parent)
                return false;
            if (!commonParent) {
                commonParent = parent;
            } else if (parent != commonParent) {
                LOG(WARNING) << "Cannot group items with different parents.";
                return false;
            }
            const int row = commonParent->indexOfChild(layer);
            lowestRow = std::min(lowestRow, row);
            pairs.emplace_back(row, layer);
        }
        if (pairs.empty())
            return false;
        m_parentId = commonParent->id();
        m_row = lowestRow;
        std::stable_sort(pairs.begin(), pairs.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
        m_groupedIds.clear();
        for (const auto& pair : pairs)
            m_groupedIds.push_back(pair.second->id());

        scene->selectionModel()->clearSelection();
        std::vector<scoped_object_ptr<Item>> taken;
        for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
            taken.push_back(std::move(tree->TakeItem(it->second).item));
        std::reverse(taken.begin(), taken.end());

        scoped_object_ptr<GroupSceneObject> group(
            CreateGroupFromKind(m_groupKind.get(), m_groupId, "GroupSceneObjectsCommand"));
        if (!group) {
            LOG(ERROR) << "Failed to create GroupSceneObject.";
            InsertLayersAt(*scene, *commonParent, m_row, std::move(taken));
            return false;
        }
        RestoreGroupFrom(*group, m_storedGroup);
        group->setExpanded(true);
        if (!InsertFilledGroup(*scene, *commonParent, m_row, std::move(group), std::move(taken))) {
            LOG(ERROR) << "Failed to insert GroupSceneObject into model.";
            return false;
        }
        return true;
    }

    void revert() override
    {
        Scene* scene = m_scene.get();
        Item* group = scene ? scene->layers()->FindById(m_groupId) : nullptr;
        Item* parent = ObjectIDPtr<Item>(m_parentId).get();
        if (!scene || !group || !parent) {
            notifyStackCorruption();
            return;
        }
        scene->selectionModel()->clearSelection();
        m_storedGroup = DissolveGroup(*scene, *group, *parent, m_row);
        SelectLayers(*scene, m_groupedIds);
    }

private:
    ObjectIDPtr<Scene> m_scene;
    std::vector<base::UnguessableToken> m_selectedIds;
    oqk::weak_qptr<SceneObjectSource> m_groupKind;
    base::UnguessableToken m_groupId;
    base::UnguessableToken m_parentId;
    int m_row = 0;
    std::vector<base::UnguessableToken> m_groupedIds;
    base::Value::Dict m_storedGroup;
};

} // namespace

std::unique_ptr<UndoCommand> CreateGroupSceneObjectsCommand(base::UnguessableToken sceneId,
    std::vector<base::UnguessableToken> selectedIds, SceneObjectSource* groupKind,
    base::UnguessableToken groupId)
{
    return std::make_unique<GroupSceneObjectsCommand>(
        sceneId, std::move(selectedIds), groupKind, groupId);
}

} // namespace Orvo
