// Copyright Orvo Studio authors.
#pragma once

// The item model over the layer tree of one scene (or of any item): one row
// per layer below the root, column 0 only, with the layer, its name and its
// visibility and lock flags as roles. It does not own the tree: it mirrors
// it, following the items' own change signals, keeps a map from identifier
// to layer for every layer below the root, and is the one way the rest of
// the system inserts, takes, removes and moves layers (the edits below),
// which keep names unique among siblings and groups no deeper than the
// maximum group depth.
//
// Guarantees: every change is told row by row (no resets, no layout
// changes), synchronously, inside the item operation that caused it; from
// rowsInserted on, new layers are found by identifier; from
// rowsAboutToBeRemoved on, leaving layers are not. Soft refusals (moves into
// a descendant or beyond the depth limit, removing a layer that is not
// here) are logged and change nothing; broken preconditions of the edits
// stop the process.
//
// Threading: main thread only.
// Ownership: borrows its root, which owns the tree; a model made without a
// root owns a placeholder root.

#include <optional>
#include <unordered_map>
#include <vector>

#include <QtCore/QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

#include "Core/ScopedObjectPtr.h"
#include "Model/Item.h"
#include "Model/RestoreContextProvider.h"
#include "base/unguessable_token.h"
#include "oqk/qt/weak_qptr.h"

namespace Orvo {

class ItemTreeModel : public QAbstractItemModel
{
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    enum class Roles : int {
        Object = Qt::UserRole,
        Item,
        IsVisible,
        IsEffectivelyVisible,
        IsLocked,
        IsEffectivelyLocked,
    };
    Q_ENUM(Roles)

    struct InsertResult
    {
        oqk::weak_qptr<Orvo::Item> item;
        QModelIndex index;
    };
    struct TakeResult
    {
        std::optional<base::UnguessableToken> parentId;
        int row = -1;
        scoped_object_ptr<Orvo::Item> item;
    };

    // The deepest nesting a move may make: 3, or the integer of
    // --max-group-depth; 0 or less turns the rule off.
    static int MaxGroupDepth();

    explicit ItemTreeModel(Orvo::Item* root = nullptr, QObject* parent = nullptr);
    ~ItemTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
        const QModelIndex& destinationParent, int destinationChild) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE Orvo::Item* get(const QModelIndex& index) const;
    Q_INVOKABLE QModelIndex indexOf(const Orvo::Item* item) const;
    Q_INVOKABLE Orvo::Item* findById(const QString& idString) const;
    // Every layer in pre-order.
    Q_INVOKABLE QList<Orvo::Item*> items() const;
    Q_INVOKABLE QList<Orvo::Item*> directChildren(const Orvo::Item* item) const;
    Q_INVOKABLE QList<Orvo::Item*> allChildren(const Orvo::Item* item) const;
    // An item counts as its own descendant.
    Q_INVOKABLE bool isDescendantOf(
        const Orvo::Item* item, const Orvo::Item* potentialAncestor) const;
    Q_INVOKABLE bool isDescendantOf(
        const QModelIndex& item, const QModelIndex& potentialAncestor) const;
    // -1 for null and the root; 0 for a top-level layer.
    Q_INVOKABLE int depthOfItem(const Orvo::Item* item) const;

    Orvo::Item* FindById(const base::UnguessableToken& id) const;
    QModelIndex FindIndexById(const base::UnguessableToken& id) const;
    bool contains(const Orvo::Item* item) const;
    std::vector<Orvo::Item*> roots() const;
    oqk::weak_qptr<Orvo::Item> rootParentItem() const { return m_rootItem; }
    const std::vector<scoped_object_ptr<Orvo::Item>>& rootChildren() const;

    // Edits. Insert takes an owned, parentless layer whose identifier is not
    // here yet; a row outside the parent's rows appends.
    InsertResult InsertItem(
        scoped_object_ptr<Orvo::Item> item, const QModelIndex& parentIndex, int row);
    InsertResult AppendItem(
        scoped_object_ptr<Orvo::Item> item, const QModelIndex& parentIndex = {});
    TakeResult TakeItem(Orvo::Item* item);
    std::vector<TakeResult> TakeItemsByID(const std::vector<base::UnguessableToken>& ids);
    void RemoveItem(Orvo::Item* item);
    bool MoveItems(const QModelIndex& sourceParent, int sourceRow, int count,
        const QModelIndex& destParent, int destRow);

signals:
    // A move was refused for the group depth; the user is to be told.
    void moveRefused(const QString& title, const QString& message);

private slots:
    void handleVisibleChanged();
    void handleLockedChanged();
    void handleEffectivelyVisibleChanged();
    void handleEffectivelyLockedChanged();
    void handleChildrenAboutToBeInserted(Orvo::Item* parent, int first, int last);
    void handleChildrenInserted(Orvo::Item* parent, int first, int last);
    void handleChildrenAboutToBeRemoved(Orvo::Item* parent, int first, int last);
    void handleChildrenRemoved(Orvo::Item* parent, int first, int last);
    void handleChildrenAboutToBeMoved(Orvo::Item* sourceParent, int sourceFirst, int sourceLast,
        Orvo::Item* destParent, int destRow);
    void handleChildrenMoved(Orvo::Item* sourceParent, int sourceFirst, int sourceLast,
        Orvo::Item* destParent, int destRow);

private:
    Orvo::Item* root() const;
    // The parent item an index of this model names (the root for an invalid
    // index), or null for an index of another model.
    Orvo::Item* parentItemOf(const QModelIndex& parentIndex) const;
    QModelIndex parentIndexOf(const Orvo::Item* parent) const;
    void flagChanged(Roles role);
    void registerItemRecursively(Orvo::Item* item);
    void unregisterItemRecursively(Orvo::Item* item);
    void connectItemSignals(Orvo::Item* item);
    void disconnectItemSignals(Orvo::Item* item);

    oqk::weak_qptr<Orvo::Item> m_rootItem;
    scoped_object_ptr<Orvo::Item> m_ownedRootItem;
    std::unordered_map<base::UnguessableToken, Orvo::Item*, base::UnguessableTokenHash> m_idToItem;
    // The identifier each item was registered under: a leaving item may
    // have withdrawn its identifier already.
    std::unordered_map<const Orvo::Item*, base::UnguessableToken> m_itemToId;
};

} // namespace Orvo
