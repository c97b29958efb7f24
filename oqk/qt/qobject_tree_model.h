// Copyright Orvo Studio authors.
#ifndef OQK_QT_QOBJECT_TREE_MODEL_H_
#define OQK_QT_QOBJECT_TREE_MODEL_H_

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>

namespace oqk {

// Shows a live QObject hierarchy as an item model. Each row is one object:
// the only top-level row is the root object, and under each row lie that
// object's QObject children in the order of its children list. The hierarchy
// is the data: the model has no insert interface. It keeps in step by
// watching the objects' child-added, child-removed and deferred-delete events
// and their name changes; a reparenting inside the tree that sets the new
// parent before notifying the old one (re-parenting at a position) becomes a
// single row move, an ordinary setParent() a removal and an insertion.
//
// Roles: display (0) is the objectName, 256 ("object") the object pointer.
// Two mutations are offered: TakeRows() detaches objects and hands them to
// the caller, and moveRows() reparents one object.
//
// Guarantees: a deferred deletion removes the row (and its subtree) before
// the object is destroyed, and lets the views drop their delegates first. An
// object destroyed at once loses its row while it announces its destruction,
// before its children go. Objects already scheduled for deletion when they
// are added are not mirrored.
//
// Threading: main thread, and the model must live in the thread of the
// objects it mirrors: it relies on their events reaching its event filter
// synchronously, and its connections to them are direct.
// Ownership: mirrored objects are not owned. Built without an object, the
// model creates its own root "Root" as its QObject child. Once the root is
// deleted the model has no rows and root() returns null.
class QObjectTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  // Role 256 (Qt::UserRole).
  static constexpr int kObjectRole = Qt::UserRole;

  // Mirrors `object`'s subtree, or that of a new child "Root" when `object`
  // is null.
  QObjectTreeModel(QObject* object, QObject* parent);
  explicit QObjectTreeModel(QObject* parent = nullptr);
  ~QObjectTreeModel() override;

  // Null once the root was deleted.
  Q_INVOKABLE QObject* root() const;
  // The index of a mirrored object; invalid for null or an object that is not
  // mirrored.
  Q_INVOKABLE QModelIndex indexOf(QObject* object) const;

  // Detaches `count` objects from row `row` on under the valid `parent`, in
  // row order. They come back without a QObject parent: the caller owns them.
  // Their own children stay attached to them but are no longer mirrored.
  // Negative numbers and an invalid parent log a warning and give nothing.
  QList<QObject*> TakeRows(int row, int count, const QModelIndex& parent);
  // All rows under `parent`; with an invalid parent, all children of the
  // root (never the root itself).
  QList<QObject*> TakeAllRows(const QModelIndex& parent);

  // QObject:
  bool eventFilter(QObject* watched, QEvent* event) override;

  // QAbstractItemModel:
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QMap<int, QVariant> itemData(const QModelIndex& index) const override;
  // Not supported: the objects are the data. Always false.
  bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
  bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
  // Moves one object by reparenting it at the destination position. The rows
  // change through the events that produces (one rowsMoved); this emits
  // nothing itself. False, with a warning, for arguments that name no move
  // (count other than 1, invalid parents, rows out of range); false without
  // one when the object already stands there.
  bool moveRows(const QModelIndex& sourceParent,
                int sourceRow,
                int count,
                const QModelIndex& destinationParent,
                int destinationChild) override;
  QHash<int, QByteArray> roleNames() const override;

 private slots:
  void handleObjectDestroyed(QObject* object);
  void handleObjectNameChanged(const QString& objectName);

 private:
  // Reads the subtree of `object` into the maps without model signals.
  void populate(QObject* object);
  void connectObject(QObject* object);
  void disconnectObject(QObject* object);
  void handleChildAddedEvent(QObject* child);
  void handleChildRemovedEvent(QObject* child);
  void handleDeferredDeleteEvent(QObject* object);
  void appendChildObjects(const QList<QObject*>& children);
  void insertChildObjects(const QList<QObject*>& children, int row);
  // The mirrored children of `parent`'s QObject children, each followed by
  // the blocks of its own children.
  void appendGrandchildren(const QList<QObject*>& children);
  // Forgets `object` and its mirrored descendants and cuts their connections
  // to the model. The object's entry in its parent's list is the caller's.
  void removeAndDisconnectSubtree(QObject* object);
  // Removes a mirrored object's row and forgets its subtree.
  void removeMirroredObject(QObject* object);
  // The position `child` takes among `parent`'s mirrored children: the number
  // of mirrored siblings before it in the QObject children list.
  int mirroredPosition(QObject* parent, QObject* child) const;
  bool isMirrored(const QObject* object) const;
  const QList<QObject*>& childrenOf(QObject* object) const;

  QObject* root_ = nullptr;
  QHash<QObject*, QObject*> m_childParentMap;
  QHash<QObject*, QList<QObject*>> m_parentChildrenMap;
};

}  // namespace oqk

#endif  // OQK_QT_QOBJECT_TREE_MODEL_H_
