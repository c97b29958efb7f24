// Copyright Orvo Studio authors.
#include "SceneEditor/RemoveSceneObjectsCommand.h"

#include <algorithm>
#include <set>
#include <tuple>

#include <QtCore/QDebug>

#include "Core/ObjectIDPtr.h"
#include "SceneEditor/SceneCommandSupport.h"
#include "Model/ItemSelectionModel.h"
#include "Model/ItemTreeModel.h"
#include "Model/RestoreContextProvider.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/SessionServices.h"
#include "base/functional/callback_helpers.h"
#include "base/values.h"
#include "streamcore/error.h"

namespace Orvo {
namespace {

// Groups are the one kind of layer that only exists to hold others, so an
// emptied one goes with its last child.
bool IsGroup(const Item* item)
{
    return item && item->inherits("Orvo::GroupSceneObject");
}

class RemoveSceneObjectsCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(RemoveSceneObjectsCommand, UndoCommand, 0x52454D4C)

public:
    RemoveSceneObjectsCommand(base::UnguessableToken sceneId, std::vector<base::UnguessableToken> ids)
        : m_scene(sceneId)
        , m_ids(std::move(ids))
    {
    }

    std::string_view commandId() const override
    {
        return oqk::rtti::subtle::WrappedTypeName<RemoveSceneObjectsCommand>::value;
    }
    QString description() const override { return QStringLiteral("Delete"); }

    bool execute() override
    {
        Scene* scene = m_scene.get();
        if (!scene)
            return false;
        // Records an earlier undo could not restore stay: those layers are
        // still removed, and a later undo tries them again.
        scene->selectionModel()->clearSelection();
        ItemTreeModel* tree = scene->layers();

        const std::set<base::UnguessableToken> requested(m_ids.begin(), m_ids.end());
        std::set<base::UnguessableToken> emptiedCandidates;
        std::vector<std::pair<int, base::UnguessableToken>> noted;
        for (const base::UnguessableToken& id : m_ids) {
            Item* layer = tree->FindById(id);
            if (!layer)
                continue;
            if (Item* parent = layer->parentItemPointer()) {
                if (requested.contains(parent->id()))
                    continue;
                if (IsGroup(parent))
                    emptiedCandidates.insert(parent->id());
            }
            const QModelIndex index = tree->indexOf(layer);
            noted.emplace_back(index.isValid() ? index.row() : -1, id);
        }
        std::stable_sort(noted.begin(), noted.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<base::UnguessableToken> toTake;
        for (const auto& entry : noted)
            toTake.push_back(entry.second);

        bool removedAny = false;
        for (ItemTreeModel::TakeResult& taken : tree->TakeItemsByID(toTake)) {
            if (!taken.item)
                continue;
            m_removedItems.push_back(Record(scene, taken));
            removedAny = true;
        }
        std::stable_sort(m_removedItems.begin(), m_removedItems.end(), RecordOrder);

        while (!emptiedCandidates.empty()) {
            std::vector<Item*> emptied;
            for (const base::UnguessableToken& id : emptiedCandidates) {
                Item* group = tree->FindById(id);
                if (IsGroup(group) && group->childCount() == 0)
                    emptied.push_back(group);
            }
            if (emptied.empty())
                break;
            emptiedCandidates.clear();
            std::stable_sort(emptied.begin(), emptied.end(), [tree](Item* a, Item* b) {
                return tree->depthOfItem(a) > tree->depthOfItem(b);
            });
            for (Item* group : emptied) {
                if (IsGroup(group->parentItemPointer()))
                    emptiedCandidates.insert(group->parentItemPointer()->id());
                ItemTreeModel::TakeResult taken = tree->TakeItem(group);
                m_removedGroups.push_back(Record(scene, taken));
            }
        }
        return removedAny;
    }

    void revert() override
    {
        Scene* scene = SceneForRevert(*this, m_scene);
        if (!scene)
            return;
        RestoreContextProvider* provider = SessionServices::CurrentRestoreContextProvider();
        scoped_refptr<streamcore::RestoreContext> context
            = provider ? provider->createContext(base::DoNothing()) : nullptr;
        ItemTreeModel* tree = scene->layers();

        // An enclosing group comes back before the group inside it.
        std::vector<StoredItem> keptGroups;
        for (auto it = m_removedGroups.rbegin(); it != m_removedGroups.rend(); ++it) {
            Item* parent = ObjectIDPtr<Item>(it->parentId).get();
            if (!parent) {
                notifyStackCorruption();
                return;
            }
            scoped_object_ptr<Item> group = Recreate(context, *it);
            if (!group) {
                keptGroups.insert(keptGroups.begin(), std::move(*it));
                continue;
            }
            tree->InsertItem(std::move(group), tree->indexOf(parent), it->row);
        }
        m_removedGroups = std::move(keptGroups);

        std::vector<StoredItem> keptItems;
        for (size_t runStart = 0; runStart < m_removedItems.size();) {
            size_t runEnd = runStart;
            while (runEnd < m_removedItems.size()
                && m_removedItems[runEnd].parentId == m_removedItems[runStart].parentId)
                ++runEnd;
            Item* parent = ObjectIDPtr<Item>(m_removedItems[runStart].parentId).get();
            if (!parent) {
                notifyStackCorruption();
                for (size_t i = runStart; i < m_removedItems.size(); ++i)
                    keptItems.push_back(std::move(m_removedItems[i]));
                break;
            }
            for (size_t stretchStart = runStart; stretchStart < runEnd;) {
                size_t stretchEnd = stretchStart + 1;
                while (stretchEnd < runEnd
                    && m_removedItems[stretchEnd].row == m_removedItems[stretchEnd - 1].row + 1)
                    ++stretchEnd;
                std::vector<scoped_object_ptr<Item>> layers;
                for (size_t i = stretchStart; i < stretchEnd; ++i) {
                    scoped_object_ptr<Item> layer = Recreate(context, m_removedItems[i]);
                    if (layer)
                        layers.push_back(std::move(layer));
                    else
                        keptItems.push_back(std::move(m_removedItems[i]));
                }
                parent->insertChildren(m_removedItems[stretchStart].row, std::move(layers));
                stretchStart = stretchEnd;
            }
            runStart = runEnd;
        }
        m_removedItems = std::move(keptItems);
    }

private:
    struct StoredItem
    {
        base::UnguessableToken parentId;
        int row = -1;
        base::Value::Dict state;
    };

    // The record of one taken layer; the layer itself is destroyed soon when
    // `taken` goes.
    static StoredItem Record(Scene* scene, ItemTreeModel::TakeResult& taken)
    {
        StoredItem record { taken.parentId.value_or(scene->id()), taken.row, {} };
        taken.item->storeTo(record.state, /*withId=*/true);
        taken.item.reset();
        return record;
    }

    static bool RecordOrder(const StoredItem& a, const StoredItem& b)
    {
        const auto key = [](const StoredItem& r) {
            return std::make_tuple(r.parentId.GetHighForSerialization(),
                r.parentId.GetLowForSerialization(), r.row);
        };
        return key(a) < key(b);
    }

    static scoped_object_ptr<Item> Recreate(
        const scoped_refptr<streamcore::RestoreContext>& context, const StoredItem& record)
    {
        base::expected<SceneObject*, streamcore::Error> made
            = SceneObject::CreateFromDict(context, record.state, /*generateIdIfMissing=*/false);
        if (!made.has_value()) {
            streamcore::LogErrorToConsole(made.error());
            return {};
        }
        return scoped_object_ptr<Item>(*made);
    }

    const ObjectIDPtr<Scene> m_scene;
    const std::vector<base::UnguessableToken> m_ids;
    std::vector<StoredItem> m_removedItems;
    std::vector<StoredItem> m_removedGroups;
};

} // namespace

std::unique_ptr<UndoCommand> CreateRemoveSceneObjectsCommand(
    base::UnguessableToken sceneId, std::vector<base::UnguessableToken> ids)
{
    return std::make_unique<RemoveSceneObjectsCommand>(sceneId, std::move(ids));
}

} // namespace Orvo
