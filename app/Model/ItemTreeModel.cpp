// Copyright Orvo Studio authors.
#include "Model/ItemTreeModel.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <QtCore/QJsonObject>

#include "UserActions.h"
#include "Utils/Native/NameUtils.h"
#include "base/check.h"
#include "base/command_line.h"
#include "base/json/values_util.h"
#include "base/logging.h"
#include "base/strings/string_number_conversions.h"

namespace Orvo {

namespace {

constexpr int kDefaultMaxGroupDepth = 3;

// The placeholder root of a model made without one is never restored.
class RestoreContextProviderFake final : public RestoreContextProvider
{
public:
    scoped_refptr<streamcore::RestoreContext> createContext(base::OnceClosure) override
    {
        CHECK(false) << "RestoreContextProviderFake::createContext is not implemented";
        return nullptr;
    }
};

RestoreContextProviderFake& PlaceholderProvider()
{
    static RestoreContextProviderFake provider;
    return provider;
}

int RoleValue(ItemTreeModel::Roles role) { return static_cast<int>(role); }

} // namespace

// static
int ItemTreeModel::MaxGroupDepth()
{
    const base::CommandLine* commandLine = base::CommandLine::ForCurrentProcess();
    int depth = kDefaultMaxGroupDepth;
    if (commandLine && commandLine->HasSwitch("max-group-depth")) {
        int parsed = 0;
        if (base::StringToInt(commandLine->GetSwitchValueASCII("max-group-depth"), &parsed))
            depth = parsed;
    }
    return depth;
}

ItemTreeModel::ItemTreeModel(Item* root, QObject* parent)
    : QAbstractItemModel(parent)
{
    if (!root) {
        m_ownedRootItem = scoped_object_ptr<Item>(new Item(base::BindRepeating([] {}),
            &PlaceholderProvider(), base::UnguessableToken::Create(), nullptr));
        root = m_ownedRootItem.get();
    }
    m_rootItem = root;
    connectItemSignals(root);
    for (const scoped_object_ptr<Item>& child : root->childItems())
        registerItemRecursively(child.get());
}

ItemTreeModel::~ItemTreeModel() { m_idToItem.clear(); }

Item* ItemTreeModel::root() const
{
    CHECK(m_rootItem) << "The layer tree's root is gone";
    return m_rootItem.get();
}

// Structure -----------------------------------------------------------------

Item* ItemTreeModel::parentItemOf(const QModelIndex& parentIndex) const
{
    if (!parentIndex.isValid())
        return root();
    if (parentIndex.model() != this)
        return nullptr;
    Item* item = get(parentIndex);
    CHECK(item) << "A valid index without its item";
    return item;
}

QModelIndex ItemTreeModel::parentIndexOf(const Item* parent) const
{
    return parent == m_rootItem.get() ? QModelIndex() : indexOf(parent);
}

QModelIndex ItemTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0)
        return {};
    Item* parentItem = parentItemOf(parent);
    if (!parentItem || row < 0 || row >= parentItem->childCount())
        return {};
    return createIndex(row, 0, parentItem == m_rootItem.get() ? nullptr : parentItem);
}

QModelIndex ItemTreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || !index.internalPointer())
        return {};
    auto* parentItem = static_cast<Item*>(index.internalPointer());
    Item* grandParent = parentItem->parentItemPointer();
    CHECK(grandParent) << "If the item is in the model, it must have a parent.";
    return createIndex(grandParent->indexOfChild(parentItem), 0,
        grandParent == m_rootItem.get() ? nullptr : grandParent);
}

int ItemTreeModel::rowCount(const QModelIndex& parent) const
{
    Item* parentItem = parentItemOf(parent);
    return parentItem ? parentItem->childCount() : 0;
}

int ItemTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant ItemTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    auto* parentItem = static_cast<Item*>(index.internalPointer());
    if (!parentItem)
        parentItem = root();
    Item* item = parentItem->childAt(index.row());
    if (!item)
        return {};
    if (role == Qt::DisplayRole)
        return item->name();
    switch (static_cast<Roles>(role)) {
    case Roles::Object:
    case Roles::Item:
        return QVariant::fromValue(item);
    case Roles::IsVisible:
        return item->isVisible();
    case Roles::IsEffectivelyVisible:
        return item->isEffectivelyVisible();
    case Roles::IsLocked:
        return item->isLocked();
    case Roles::IsEffectivelyLocked:
        return item->isEffectivelyLocked();
    }
    return {};
}

QHash<int, QByteArray> ItemTreeModel::roleNames() const
{
    static const QHash<int, QByteArray> names = [this] {
        QHash<int, QByteArray> all = QAbstractItemModel::roleNames();
        all.insert(RoleValue(Roles::Object), "object");
        all.insert(RoleValue(Roles::Item), "item");
        all.insert(RoleValue(Roles::IsVisible), "isVisible");
        all.insert(RoleValue(Roles::IsEffectivelyVisible), "isEffectivelyVisible");
        all.insert(RoleValue(Roles::IsLocked), "isLocked");
        all.insert(RoleValue(Roles::IsEffectivelyLocked), "isEffectivelyLocked");
        return all;
    }();
    return names;
}

// Queries -------------------------------------------------------------------

Item* ItemTreeModel::get(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return data(index, RoleValue(Roles::Item)).value<Item*>();
}

QModelIndex ItemTreeModel::indexOf(const Item* item) const
{
    if (!item || !contains(item))
        return {};
    Item* parentItem = item->parentItemPointer();
    CHECK(parentItem) << "If the item is in the model, it must have a parent.";
    const int row = parentItem->indexOfChild(item);
    if (row < 0)
        return {};
    return createIndex(row, 0, parentItem == m_rootItem.get() ? nullptr : parentItem);
}

Item* ItemTreeModel::findById(const QString& idString) const
{
    std::optional<base::UnguessableToken> id
        = base::ValueToUnguessableToken(base::Value(idString.toStdString()));
    return id ? FindById(*id) : nullptr;
}

QList<Item*> ItemTreeModel::items() const { return allChildren(root()); }

QList<Item*> ItemTreeModel::directChildren(const Item* item) const
{
    QList<Item*> children;
    if (!item)
        return children;
    for (const scoped_object_ptr<Item>& child : item->childItems())
        children.append(child.get());
    return children;
}

QList<Item*> ItemTreeModel::allChildren(const Item* item) const
{
    return item ? item->allChildItems() : QList<Item*>();
}

bool ItemTreeModel::isDescendantOf(const Item* item, const Item* potentialAncestor) const
{
    if (!item || !potentialAncestor)
        return false;
    return isDescendantOf(indexOf(item), indexOf(potentialAncestor));
}

bool ItemTreeModel::isDescendantOf(
    const QModelIndex& item, const QModelIndex& potentialAncestor) const
{
    if (!item.isValid() || item.model() != this || !potentialAncestor.isValid()
        || potentialAncestor.model() != this)
        return false;
    for (QModelIndex walk = item; walk.isValid(); walk = parent(walk)) {
        if (walk == potentialAncestor)
            return true;
    }
    return false;
}

int ItemTreeModel::depthOfItem(const Item* item) const
{
    if (!item || item == m_rootItem.get())
        return -1;
    int depth = 0;
    for (const Item* parentItem = item->parentItemPointer();
         parentItem && parentItem != m_rootItem.get(); parentItem = parentItem->parentItemPointer())
        ++depth;
    return depth;
}

Item* ItemTreeModel::FindById(const base::UnguessableToken& id) const
{
    auto found = m_idToItem.find(id);
    return found == m_idToItem.end() ? nullptr : found->second;
}

QModelIndex ItemTreeModel::FindIndexById(const base::UnguessableToken& id) const
{
    return indexOf(FindById(id));
}

bool ItemTreeModel::contains(const Item* item) const
{
    return item && m_itemToId.contains(item);
}

std::vector<Item*> ItemTreeModel::roots() const
{
    std::vector<Item*> top;
    for (const scoped_object_ptr<Item>& child : root()->childItems())
        top.push_back(child.get());
    return top;
}

const std::vector<scoped_object_ptr<Item>>& ItemTreeModel::rootChildren() const
{
    return root()->childItems();
}

// Following the tree ---------------------------------------------------------

void ItemTreeModel::connectItemSignals(Item* item)
{
    connect(item, &Item::visibleChanged, this, &ItemTreeModel::handleVisibleChanged);
    connect(item, &Item::isLockedChanged, this, &ItemTreeModel::handleLockedChanged);
    connect(item, &Item::isEffectivelyVisibleChanged, this,
        &ItemTreeModel::handleEffectivelyVisibleChanged);
    connect(item, &Item::isEffectivelyLockedChanged, this,
        &ItemTreeModel::handleEffectivelyLockedChanged);
    connect(item, &Item::childrenAboutToBeInserted, this,
        &ItemTreeModel::handleChildrenAboutToBeInserted);
    connect(item, &Item::childrenInserted, this, &ItemTreeModel::handleChildrenInserted);
    connect(item, &Item::childrenAboutToBeRemoved, this,
        &ItemTreeModel::handleChildrenAboutToBeRemoved);
    connect(item, &Item::childrenRemoved, this, &ItemTreeModel::handleChildrenRemoved);
    connect(
        item, &Item::childrenAboutToBeMoved, this, &ItemTreeModel::handleChildrenAboutToBeMoved);
    connect(item, &Item::childrenMoved, this, &ItemTreeModel::handleChildrenMoved);
}

void ItemTreeModel::disconnectItemSignals(Item* item) { disconnect(item, nullptr, this, nullptr); }

void ItemTreeModel::registerItemRecursively(Item* item)
{
    const base::UnguessableToken id = item->id();
    if (m_idToItem.contains(id))
        return;
    m_idToItem.emplace(id, item);
    m_itemToId.emplace(item, id);
    connectItemSignals(item);
    for (const scoped_object_ptr<Item>& child : item->childItems())
        registerItemRecursively(child.get());
}

void ItemTreeModel::unregisterItemRecursively(Item* item)
{
    for (const scoped_object_ptr<Item>& child : item->childItems())
        unregisterItemRecursively(child.get());
    disconnectItemSignals(item);
    if (auto registered = m_itemToId.find(item); registered != m_itemToId.end()) {
        m_idToItem.erase(registered->second);
        m_itemToId.erase(registered);
    }
}

void ItemTreeModel::flagChanged(Roles role)
{
    auto* item = qobject_cast<Item*>(sender());
    CHECK(item) << "A flag change from something that is not an item";
    const QModelIndex changed = indexOf(item);
    if (changed.isValid())
        emit dataChanged(changed, changed, { RoleValue(role) });
}

void ItemTreeModel::handleVisibleChanged() { flagChanged(Roles::IsVisible); }
void ItemTreeModel::handleLockedChanged() { flagChanged(Roles::IsLocked); }
void ItemTreeModel::handleEffectivelyVisibleChanged() { flagChanged(Roles::IsEffectivelyVisible); }
void ItemTreeModel::handleEffectivelyLockedChanged() { flagChanged(Roles::IsEffectivelyLocked); }

void ItemTreeModel::handleChildrenAboutToBeInserted(Item* parent, int first, int last)
{
    beginInsertRows(parentIndexOf(parent), first, last);
}

void ItemTreeModel::handleChildrenInserted(Item* parent, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        if (Item* child = parent->childAt(row))
            registerItemRecursively(child);
    }
    endInsertRows();
}

void ItemTreeModel::handleChildrenAboutToBeRemoved(Item* parent, int first, int last)
{
    const QModelIndex parentIndex = parentIndexOf(parent);
    for (int row = first; row <= last; ++row) {
        if (Item* child = parent->childAt(row))
            unregisterItemRecursively(child);
    }
    beginRemoveRows(parentIndex, first, last);
}

void ItemTreeModel::handleChildrenRemoved(Item*, int, int) { endRemoveRows(); }

void ItemTreeModel::handleChildrenAboutToBeMoved(
    Item* sourceParent, int sourceFirst, int sourceLast, Item* destParent, int destRow)
{
    const bool accepted = beginMoveRows(
        parentIndexOf(sourceParent), sourceFirst, sourceLast, parentIndexOf(destParent), destRow);
    CHECK(accepted) << "Item moveChildren should never emit invalid moves.";
}

void ItemTreeModel::handleChildrenMoved(Item*, int, int, Item*, int) { endMoveRows(); }

// Edits ---------------------------------------------------------------------

ItemTreeModel::InsertResult ItemTreeModel::InsertItem(
    scoped_object_ptr<Item> item, const QModelIndex& parentIndex, int row)
{
    CHECK(item);
    CHECK(!m_idToItem.contains(item->id())) << "Item ID is already in the model.";
    CHECK(!item->parentItemPointer()) << "Check that the item has no parent before inserting.";
    CHECK(!parentIndex.isValid() || parentIndex.model() == this);
    Item* parentItem = parentItemOf(parentIndex);
    CHECK(parentItem);

    QStringList siblingNames;
    for (const Item* sibling : directChildren(parentItem))
        siblingNames.append(sibling->name());
    if (siblingNames.contains(item->name())) {
        const QString name = item->name().isEmpty() ? item->defaultBaseName() : item->name();
        item->setName(NameUtils::GetUniqueNumberedName(NameUtils::GetBaseName(name), siblingNames));
    }

    Item* raw = item.get();
    parentItem->insertChild(row, std::move(item));
    return InsertResult { oqk::weak_qptr<Item>(raw), indexOf(raw) };
}

ItemTreeModel::InsertResult ItemTreeModel::AppendItem(
    scoped_object_ptr<Item> item, const QModelIndex& parentIndex)
{
    return InsertItem(std::move(item), parentIndex, -1);
}

ItemTreeModel::TakeResult ItemTreeModel::TakeItem(Item* item)
{
    CHECK(item);
    CHECK(contains(item)) << "Attempted to take an item that is not in the model.";
    Item* parentItem = item->parentItemPointer();
    CHECK(parentItem) << "If the item is in the model, it must have a parent.";
    TakeResult result;
    if (parentItem != m_rootItem.get())
        result.parentId = parentItem->id();
    result.row = parentItem->indexOfChild(item);
    result.item = parentItem->takeChild(item);
    return result;
}

std::vector<ItemTreeModel::TakeResult> ItemTreeModel::TakeItemsByID(
    const std::vector<base::UnguessableToken>& ids)
{
    std::vector<TakeResult> results;
    if (ids.empty())
        return results;
    std::set<base::UnguessableToken> requested;
    std::vector<Item*> found;
    for (const base::UnguessableToken& id : ids) {
        if (!requested.insert(id).second)
            continue;
        Item* item = FindById(id);
        if (!item) {
            LOG(WARNING) << "Item with ID not found in model during TakeItemsByID.";
            continue;
        }
        found.push_back(item);
    }
    // A layer whose ancestor leaves too leaves inside it.
    std::erase_if(found, [&](Item* item) {
        for (Item* ancestor = item->parentItemPointer(); ancestor && ancestor != m_rootItem.get();
             ancestor = ancestor->parentItemPointer()) {
            if (requested.contains(ancestor->id()))
                return true;
        }
        return false;
    });
    std::map<Item*, std::vector<int>> rowsByParent;
    for (Item* item : found) {
        Item* parentItem = item->parentItemPointer();
        CHECK(parentItem) << "Item in model must have a parent";
        rowsByParent[parentItem].push_back(parentItem->indexOfChild(item));
    }
    for (auto& [parentItem, rows] : rowsByParent) {
        std::sort(rows.begin(), rows.end());
        std::vector<std::pair<int, int>> runs;
        for (int row : rows) {
            if (!runs.empty() && runs.back().first + runs.back().second == row)
                ++runs.back().second;
            else
                runs.emplace_back(row, 1);
        }
        const std::optional<base::UnguessableToken> parentId = parentItem == m_rootItem.get()
            ? std::nullopt
            : std::optional<base::UnguessableToken>(parentItem->id());
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            std::vector<scoped_object_ptr<Item>> taken
                = parentItem->takeChildren(run->first, run->second);
            CHECK_EQ(static_cast<int>(taken.size()), run->second);
            for (size_t i = 0; i < taken.size(); ++i) {
                results.push_back(
                    TakeResult { parentId, run->first + static_cast<int>(i), std::move(taken[i]) });
            }
        }
    }
    return results;
}

void ItemTreeModel::RemoveItem(Item* item)
{
    CHECK(item);
    if (!contains(item)) {
        LOG(WARNING) << "Attempted to remove an item that is not in the model.";
        return;
    }
    Item* parentItem = item->parentItemPointer();
    CHECK(parentItem) << "If the item is in the model, it must have a parent.";
    // Destroyed through DestroySoon when the owning pointer goes.
    parentItem->takeChild(item).reset();
}

bool ItemTreeModel::MoveItems(const QModelIndex& sourceParent, int sourceRow, int count,
    const QModelIndex& destParent, int destRow)
{
    if (sourceRow < 0 || destRow < 0 || count <= 0)
        return false;
    Item* source = parentItemOf(sourceParent);
    Item* destination = parentItemOf(destParent);
    if (!source || !destination || source->childCount() < sourceRow + count)
        return false;

    int movingDepth = 0;
    for (int i = 0; i < count; ++i) {
        Item* moving = source->childAt(sourceRow + i);
        CHECK(moving);
        if (moving == destination || destination->isDescendantOf(moving)) {
            LOG(WARNING) << "Attempted to move an item into one of its own descendants.";
            return false;
        }
        movingDepth = std::max(movingDepth, moving->maxChildDepth());
    }

    const int limit = MaxGroupDepth();
    if (limit > 0 && depthOfItem(destination) + movingDepth + 1 > limit) {
        const QString text = QStringLiteral(
            "Cannot move items as the maximum group depth of %0 would be exceeded.")
                                 .arg(limit);
        LOG(WARNING) << text.toStdString();
        RecordInteraction(u"moveFailedDueToMaxGroupDepth");
        emit moveRefused(QStringLiteral("Cannot Move Items"), text);
        return false;
    }
    return source->moveChildren(sourceRow, count, destination, destRow);
}

bool ItemTreeModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
    const QModelIndex& destinationParent, int destinationChild)
{
    return MoveItems(sourceParent, sourceRow, count, destinationParent, destinationChild);
}

} // namespace Orvo
