// Copyright Orvo Studio authors.
#include "Model/ItemSelectionModel.h"

#include <algorithm>

#include "Model/ItemTreeModel.h"
#include "base/check.h"

namespace Orvo {

namespace {

constexpr int kItemRole = static_cast<int>(ItemTreeModel::Roles::Item);

QList<int> PathOf(const QModelIndex& index)
{
    QList<int> path;
    for (QModelIndex walk = index; walk.isValid(); walk = walk.parent())
        path.prepend(walk.row());
    return path;
}

} // namespace

ItemSelectionModel::ItemSelectionModel(ItemTreeModel* layers)
    : QItemSelectionModel(layers, layers)
{
}

ItemSelectionModel::~ItemSelectionModel() = default;

ItemTreeModel* ItemSelectionModel::layers() const
{
    auto* tree = qobject_cast<ItemTreeModel*>(const_cast<QAbstractItemModel*>(model()));
    CHECK(tree) << "layers";
    return tree;
}

Item* ItemSelectionModel::itemOf(const QModelIndex& index) const
{
    return index.data(kItemRole).value<Item*>();
}

// static
bool ItemSelectionModel::CompareByTreeOrder(const QModelIndex& a, const QModelIndex& b)
{
    return PathOf(a) < PathOf(b);
}

QModelIndexList ItemSelectionModel::topLevelSelectedIndexes() const
{
    QModelIndexList result;
    for (const QModelIndex& index : selection().indexes()) {
        bool ancestorSelected = false;
        for (QModelIndex ancestor = index.parent(); ancestor.isValid() && !ancestorSelected;
             ancestor = ancestor.parent())
            ancestorSelected = isSelected(ancestor);
        if (!ancestorSelected)
            result.append(index);
    }
    return result;
}

QModelIndexList ItemSelectionModel::topLevelSortedSelectedIndexes() const
{
    QModelIndexList result = topLevelSelectedIndexes();
    std::sort(result.begin(), result.end(), &CompareByTreeOrder);
    return result;
}

QList<Item*> ItemSelectionModel::topLevelSortedSelectedItems() const
{
    QList<Item*> items;
    for (const QModelIndex& index : topLevelSortedSelectedIndexes()) {
        if (Item* item = itemOf(index))
            items.append(item);
    }
    return items;
}

std::vector<base::UnguessableToken> ItemSelectionModel::topLevelSortedSelectedIds() const
{
    std::vector<base::UnguessableToken> ids;
    for (const Item* item : topLevelSortedSelectedItems())
        ids.push_back(item->id());
    return ids;
}

std::vector<base::UnguessableToken> ItemSelectionModel::selectedIds() const
{
    std::vector<base::UnguessableToken> ids;
    for (const QModelIndex& index : selection().indexes()) {
        if (const Item* item = itemOf(index))
            ids.push_back(item->id());
    }
    return ids;
}

void ItemSelectionModel::collectChildrenRecursively(
    const QModelIndex& index, QSet<QPersistentModelIndex>& set) const
{
    const QAbstractItemModel* tree = model();
    const int rows = tree->rowCount(index);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = tree->index(row, 0, index);
        set.insert(child);
        collectChildrenRecursively(child, set);
    }
}

QItemSelection ItemSelectionModel::computeCorrectedSelection(const QItemSelection& selection) const
{
    QSet<QPersistentModelIndex> set;
    const QModelIndexList indexes = selection.indexes();
    for (const QModelIndex& index : indexes)
        set.insert(index);
    for (const QModelIndex& index : indexes)
        collectChildrenRecursively(index, set);
    QItemSelection corrected;
    for (const QPersistentModelIndex& index : std::as_const(set))
        corrected.select(index, index);
    return corrected;
}

void ItemSelectionModel::autoCorrectedSelect(
    QItemSelection what, QItemSelectionModel::SelectionFlags command)
{
    ItemSelectionModel temporary(layers());
    temporary.select(selection(), ClearAndSelect);
    temporary.select(what, command);
    select(computeCorrectedSelection(temporary.selection()), ClearAndSelect);
}

void ItemSelectionModel::autoCorrectedSelect(
    const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    autoCorrectedSelect(QItemSelection(index, index), command);
}

ItemSelectionModel::InsertionPoint ItemSelectionModel::insertionPoint() const
{
    const QModelIndexList sorted = topLevelSortedSelectedIndexes();
    if (sorted.size() == 1 && itemOf(sorted.first())
        && itemOf(sorted.first())->inherits("Orvo::GroupSceneObject"))
        return { sorted.first(), 0 };
    if (!sorted.isEmpty())
        return { sorted.first().parent(), sorted.first().row() };
    return {};
}

} // namespace Orvo
