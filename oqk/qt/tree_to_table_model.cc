// Copyright Orvo Studio authors.
#include "oqk/qt/tree_to_table_model.h"

#include <QtCore/QDebug>

namespace oqk {

TreeToTableModel::TreeToTableModel(QObject* parent) : QQmlTreeModelToTableModel(parent) {
  connect(this, &QQmlTreeModelToTableModel::modelChanged, this,
          &TreeToTableModel::handleModelChanged);
  connect(this, &QAbstractItemModel::modelReset, this, &TreeToTableModel::updateCount);
  connect(this, &QAbstractItemModel::rowsInserted, this, &TreeToTableModel::updateCount);
  connect(this, &QAbstractItemModel::rowsRemoved, this, &TreeToTableModel::updateCount);
  connect(this, &QAbstractItemModel::layoutChanged, this, &TreeToTableModel::updateCount);
  updateCount();
}

TreeToTableModel::~TreeToTableModel() {
  disconnect(rows_inserted_connection_);
  disconnect(rows_moved_connection_);
  disconnect(model_reset_connection_);
}

int TreeToTableModel::count() const {
  return rowCount(QModelIndex());
}

QModelIndex TreeToTableModel::mapToSource(const QModelIndex& proxyIndex) const {
  return mapToModel(proxyIndex);
}

QModelIndex TreeToTableModel::mapFromSource(const QModelIndex& sourceIndex) const {
  return mapFromModel(sourceIndex);
}

void TreeToTableModel::dump() const {
  QQmlTreeModelToTableModel::dump();
}

bool TreeToTableModel::testConsistency() const {
  return QQmlTreeModelToTableModel::testConsistency(/*dumpOnFail=*/true);
}

void TreeToTableModel::forceExpandAll() {
  QAbstractItemModel* const tree = model();
  if (!tree)
    return;
  // Expanding inserts table rows, which can run code that changes the model:
  // the top-level count is read again on every step.
  for (int i = 0; i < tree->rowCount(); ++i) {
    const int row = itemIndex(tree->index(i, 0));
    if (row != -1)
      expandRecursively(row, -1);
  }
}

int TreeToTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid())
    return 0;
  return QQmlTreeModelToTableModel::rowCount(parent);
}

bool TreeToTableModel::moveRows(const QModelIndex& sourceParent,
                                int sourceRow,
                                int count,
                                const QModelIndex& destinationParent,
                                int destinationChild) {
  if (sourceParent != destinationParent) {
    qWarning("Unable to move rows, both source and destination parents must be the same.");
    return false;
  }
  QAbstractItemModel* const tree = model();
  if (!tree) {
    qWarning("Unable to move rows, TreeToTableModel does not have a associated model.");
    return false;
  }
  const QModelIndex first = index(sourceRow, 0, sourceParent);
  if (!first.isValid()) {
    qWarning("Unable to move rows, sourceRow / sourceParent combo invalid.");
    return false;
  }
  const QModelIndex item = mapToModel(first);
  if (!item.isValid()) {
    qWarning("Unable to move rows, TreeToTableModel unable to map first moved item.");
    return false;
  }
  if (destinationChild > rowCount(QModelIndex())) {
    qWarning("Unable to move rows, destination is past the end of the model.");
    return false;
  }
  // The move stays among the item's siblings: it lands where the table rows
  // suggest when the rows passed over are siblings without listed children,
  // as in a flat list of children.
  const QModelIndex parent = item.parent();
  return tree->moveRows(parent, item.row(), count, parent,
                        destinationChild - sourceRow + item.row());
}

void TreeToTableModel::handleModelChanged() {
  disconnect(rows_inserted_connection_);
  disconnect(rows_moved_connection_);
  disconnect(model_reset_connection_);
  QAbstractItemModel* const tree = model();
  if (!tree)
    return;
  rows_inserted_connection_ =
      connect(tree, &QAbstractItemModel::rowsInserted, this, &TreeToTableModel::forceExpandAll);
  rows_moved_connection_ =
      connect(tree, &QAbstractItemModel::rowsMoved, this, &TreeToTableModel::forceExpandAll);
  model_reset_connection_ =
      connect(tree, &QAbstractItemModel::modelReset, this, &TreeToTableModel::forceExpandAll);
  // The adaptor shows a new model's top level collapsed; a model that already
  // holds a tree must be listed whole at once, not only after its next change.
  forceExpandAll();
}

void TreeToTableModel::updateCount() {
  const int rows = rowCount(QModelIndex());
  if (rows == count_)
    return;
  count_ = rows;
  emit countChanged();
}

}  // namespace oqk
