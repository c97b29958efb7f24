// Copyright Orvo Studio authors.
#ifndef OQK_QT_TREE_TO_LIST_PROXY_MODEL_H_
#define OQK_QT_TREE_TO_LIST_PROXY_MODEL_H_

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>

namespace oqk {

// Turns a tree model (its source) into a flat list for QML list views: one
// row per source item below a root index, in depth-first pre-order, each row
// carrying its depth (role 254 "depth") and its source index (role 255
// "sourceIndex"). The root item itself is not a row; without a root the whole
// source tree is listed. There is no expand or collapse state.
//
// Guarantees: the list follows the source incrementally. Insertions, removals
// and moves become insertions, removals and moves of contiguous blocks (an
// item always travels with its whole subtree); data changes are widened to
// the changed items' subtrees; only a reset, a layout change, a change of
// root or source, or the loss of the root rebuild the list. Removal of the
// root item (or an ancestor of it) falls back to the whole source tree and
// emits rootIndexChanged(). The proxy is a list: every index has the invalid
// parent.
//
// Threading: main thread, in the source's thread (the source connections are
// direct there).
// Ownership: the source is not owned; its destruction resets the proxy to no
// source.
class TreeToListProxyModel : public QAbstractItemModel {
  Q_OBJECT
  Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
  Q_PROPERTY(QAbstractItemModel* sourceModel READ sourceModel WRITE setSourceModel NOTIFY
                 sourceModelChanged)
  Q_PROPERTY(QModelIndex rootIndex READ rootIndex WRITE setRootIndex RESET resetRootIndex NOTIFY
                 rootIndexChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  // One listed row.
  struct FlatItem {
    QPersistentModelIndex sourceIndex;  // Always at column 0.
    int depth = 0;                      // 0 for the root's children.
  };

  // Just below Qt::UserRole (256), where the source's own roles begin.
  static constexpr int kDepthRole = Qt::UserRole - 2;
  static constexpr int kSourceIndexRole = Qt::UserRole - 1;

  explicit TreeToListProxyModel(QObject* parent = nullptr);
  ~TreeToListProxyModel() override;

  QAbstractItemModel* sourceModel() const;
  void setSourceModel(QAbstractItemModel* model);

  QModelIndex rootIndex() const;
  // Refuses (with a warning) a valid index that does not belong to the source.
  void setRootIndex(const QModelIndex& index);
  void resetRootIndex();

  int count() const { return count_; }

  // QAbstractItemModel:
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section,
                      Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;

  Q_INVOKABLE QModelIndex mapToSource(const QModelIndex& proxyIndex) const;
  Q_INVOKABLE QModelIndex mapFromSource(const QModelIndex& sourceIndex) const;
  Q_INVOKABLE QModelIndex sourceIndexForRow(int row) const;
  // -1 when the item is not listed.
  Q_INVOKABLE int rowForSourceIndex(const QModelIndex& sourceIndex) const;
  // -1 outside the list.
  Q_INVOKABLE int depthForRow(int row) const;
  Q_INVOKABLE bool isSourceIndexVisible(const QModelIndex& sourceIndex) const;
  // Writes the list to the log category "oqk.TreeToListProxyModel".
  Q_INVOKABLE void dump() const;

 signals:
  void sourceModelChanged();
  void rootIndexChanged();
  void countChanged();

 private slots:
  void onSourceModelDestroyed();
  void onSourceModelReset();
  void onSourceDataChanged(const QModelIndex& topLeft,
                           const QModelIndex& bottomRight,
                           const QList<int>& roles);
  void onSourceLayoutAboutToBeChanged();
  void onSourceLayoutChanged();
  void onSourceRowsAboutToBeInserted(const QModelIndex& parent, int first, int last);
  void onSourceRowsInserted(const QModelIndex& parent, int first, int last);
  void onSourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
  void onSourceRowsRemoved(const QModelIndex& parent, int first, int last);
  void onSourceRowsAboutToBeMoved(const QModelIndex& sourceParent,
                                  int first,
                                  int last,
                                  const QModelIndex& destinationParent,
                                  int row);
  void onSourceRowsMoved(const QModelIndex& sourceParent,
                         int first,
                         int last,
                         const QModelIndex& destinationParent,
                         int row);
  void onSourceColumnsAboutToBeInserted(const QModelIndex& parent, int first, int last);
  void onSourceColumnsInserted(const QModelIndex& parent, int first, int last);
  void onSourceColumnsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
  void onSourceColumnsRemoved(const QModelIndex& parent, int first, int last);

 private:
  // A source move between its announcement and its completion.
  struct PendingMove {
    bool valid = false;
    int firstRow = -1;
    int lastRow = -1;
    int destinationRow = -1;
    int oldDepth = -1;
    int newDepth = -1;
    QList<FlatItem> items;
  };

  void connectSource();
  void disconnectSource();
  void rebuildFlatList();
  void flattenSubtree(const QModelIndex& parent, int depth, QList<FlatItem>& out) const;
  // The last row of `row`'s block: the row and all its descendants.
  int blockEnd(int row) const;
  int findFlatRow(const QModelIndex& sourceIndex) const;
  int calculateDepth(const QModelIndex& sourceIndex) const;
  bool isParentVisible(const QModelIndex& parent) const;
  bool isDescendantOfRoot(const QModelIndex& index) const;
  bool isRootIndex(const QModelIndex& index) const;
  int findInsertPosition(const QModelIndex& parent, int row) const;
  // The source items at `first`..`last` under `parent`, each followed by its
  // flattened subtree, the first ones at `depth`.
  QList<FlatItem> collectRows(const QModelIndex& parent, int first, int last, int depth) const;
  void insertFlatItems(int position, const QList<FlatItem>& items);
  void removeFlatRows(int first, int last);
  void updateCount();

  QPointer<QAbstractItemModel> source_model_;
  QPersistentModelIndex root_index_;
  QList<FlatItem> flat_list_;
  QList<QMetaObject::Connection> source_connections_;
  // Filled between a source's layoutAboutToBeChanged and layoutChanged: the
  // proxy's persistent indexes and the source items under them.
  QModelIndexList layout_proxy_indexes_;
  QList<QPersistentModelIndex> layout_source_indexes_;
  bool root_was_valid_ = false;
  // Whether a root was set: after a source reset the persistent root index
  // reads invalid, and only this tells that the root was lost.
  bool has_root_ = false;
  PendingMove pending_move_;
  mutable int last_found_row_ = -1;
  int count_ = 0;
};

}  // namespace oqk

#endif  // OQK_QT_TREE_TO_LIST_PROXY_MODEL_H_
