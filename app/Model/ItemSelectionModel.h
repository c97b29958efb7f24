// Copyright Orvo Studio authors.
#pragma once

// The selection of layers in one scene: a selection model over the scene's
// layer tree whose corrected select keeps a selected layer's whole subtree
// selected, with read-outs of the top-level selection (selected layers
// without a selected ancestor) in tree order, and the insertion point of
// new layers. Every scene has two: the user's selection and the hover.
//
// Threading: main thread only.
// Ownership: a QObject child of its layer tree model.

#include <vector>

#include <QtCore/QItemSelectionModel>
#include <QtCore/QSet>

#include "base/unguessable_token.h"

namespace Orvo {

class Item;
class ItemTreeModel;

class ItemSelectionModel : public QItemSelectionModel
{
    Q_OBJECT

public:
    struct InsertionPoint
    {
        QModelIndex parent;
        int row = 0;
    };

    explicit ItemSelectionModel(ItemTreeModel* layers);
    ~ItemSelectionModel() override;

    ItemTreeModel* layers() const;

    // Selected indexes without a selected ancestor, in selection order.
    Q_INVOKABLE QModelIndexList topLevelSelectedIndexes() const;
    // The same in tree order.
    Q_INVOKABLE QModelIndexList topLevelSortedSelectedIndexes() const;
    Q_INVOKABLE QList<Orvo::Item*> topLevelSortedSelectedItems() const;
    // Selects `index` with `command`, then adds every descendant of every
    // selected layer.
    Q_INVOKABLE void autoCorrectedSelect(
        const QModelIndex& index, QItemSelectionModel::SelectionFlags command);
    void autoCorrectedSelect(QItemSelection selection, QItemSelectionModel::SelectionFlags command);
    // `selection` with every descendant of its indexes added.
    QItemSelection computeCorrectedSelection(const QItemSelection& selection) const;
    // Where new layers go: inside a lone selected group at its first row,
    // else at the place of the first selected layer, else the top.
    InsertionPoint insertionPoint() const;
    std::vector<base::UnguessableToken> selectedIds() const;
    std::vector<base::UnguessableToken> topLevelSortedSelectedIds() const;

    // Whether `a` comes before `b` in the tree (ancestors first).
    static bool CompareByTreeOrder(const QModelIndex& a, const QModelIndex& b);

private:
    void collectChildrenRecursively(
        const QModelIndex& index, QSet<QPersistentModelIndex>& set) const;
    Item* itemOf(const QModelIndex& index) const;
};

} // namespace Orvo
