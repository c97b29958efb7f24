// Copyright Orvo Studio authors.
#pragma once

// The model behind a scene's layer list: the layer tree passed through
// unchanged, plus per-row roles for the selection (and where a row sits in
// a run of consecutive selected visible rows), the hover, selected
// descendants and group expansion, and the depth of the deepest visible row
// (maxExpandedDepth). A row is visible when every layer above it is an
// expanded group.
//
// Guarantees: nothing is cached; every change of the selection, the hover,
// the tree or a group's expansion re-announces the affected roles row by
// row. A model that goes away degrades the roles to false.
//
// Threading: main thread only.
// Ownership: a member of its scene; borrows the three models, which the
// scene keeps alive.

#include <QtCore/QIdentityProxyModel>
#include <QtCore/QItemSelection>

#include "Model/ItemSelectionModel.h"
#include "Model/ItemTreeModel.h"
#include "oqk/qt/weak_qptr.h"

namespace Orvo {

class Item;

class ItemTreeModelExtended : public QIdentityProxyModel
{
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(int maxExpandedDepth READ maxExpandedDepth NOTIFY maxExpandedDepthChanged)

public:
    enum class ExtendedRoles : int {
        IsSelected = Qt::UserRole + 6,
        IsSelectionTop,
        IsSelectionBottom,
        IsSelectionMiddle,
        IsHovered,
        HasSelectedChild,
        HasSelectedDirectParent,
        HasTopLevelSelectedChild,
        IsExpanded,
    };
    Q_ENUM(ExtendedRoles)

    ItemTreeModelExtended(oqk::weak_qptr<ItemTreeModel> tree,
        oqk::weak_qptr<ItemSelectionModel> selection, oqk::weak_qptr<ItemSelectionModel> hover,
        QObject* parent = nullptr);
    ~ItemTreeModelExtended() override;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int maxExpandedDepth() const { return m_maxExpandedDepth; }
    ItemSelectionModel* selectionModel() const;
    ItemSelectionModel* hoverSelectionModel() const;

    bool isSelected(const QModelIndex& proxyIndex) const;
    bool isSelectionTop(const QModelIndex& proxyIndex) const;
    bool isSelectionBottom(const QModelIndex& proxyIndex) const;
    bool isSelectionMiddle(const QModelIndex& proxyIndex) const;
    bool isHovered(const QModelIndex& proxyIndex) const;
    bool hasSelectedChild(const QModelIndex& proxyIndex) const;
    bool hasSelectedDirectParent(const QModelIndex& proxyIndex) const;
    bool hasTopLevelSelectedChild(const QModelIndex& proxyIndex) const;
    bool isExpanded(const QModelIndex& proxyIndex) const;

    // Visual rows: the visible rows numbered in the order the list shows
    // them; -1 for a row that is not visible.
    int sourceIndexToVisualRow(const QModelIndex& sourceIndex) const;
    QModelIndex visualRowToSourceIndex(int row) const;
    int totalVisibleRowCount() const;

    // Writes every row's roles to the log category
    // "orvo.ItemTreeModelExtended", for debugging the layer list.
    Q_INVOKABLE void dump() const;

    // A group layer whose expanded flag is set.
    static bool IsGroupExpanded(const Item* item);

signals:
    void maxExpandedDepthChanged();

private slots:
    void handleSelectionChanged();
    void handleHoverSelectionChanged();
    void handleRowsInserted(const QModelIndex& parent, int first, int last);
    void handleRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void handleTreeChanged();
    void handleModelReset();
    void handleGroupExpandedChanged();

private:
    // Walks the visible rows in order; `visit` answers false to stop.
    template <typename Visit> bool walkVisible(const QModelIndex& parent, Visit& visit) const;
    bool isSourceSelected(const QModelIndex& sourceIndex) const;
    bool hasSelectedChildRecursive(const QModelIndex& sourceIndex) const;
    int calculateMaxExpandedDepth(const QModelIndex& sourceIndex, int depth) const;
    void updateMaxExpandedDepth();
    void dumpRows(const QModelIndex& parent, int depth) const;
    void emitDataChangedRecursive(const QModelIndex& parent, const QList<int>& roles);
    void connectToGroups(const QModelIndex& sourceIndex, int first, int last);
    void disconnectFromGroups(const QModelIndex& sourceIndex, int first, int last);

    oqk::weak_qptr<ItemTreeModel> m_sourceTreeModel;
    oqk::weak_qptr<ItemSelectionModel> m_selectionModel;
    oqk::weak_qptr<ItemSelectionModel> m_hoverSelectionModel;
    int m_maxExpandedDepth = 0;
};

} // namespace Orvo
