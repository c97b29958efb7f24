// Copyright Orvo Studio authors.
#include "oqk/qt/tree_to_list_proxy_model.h"

#include <algorithm>
#include <limits>

#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

#include "base/check.h"

namespace oqk {

namespace {

Q_LOGGING_CATEGORY(lcTreeToList, "oqk.TreeToListProxyModel")

}  // namespace

TreeToListProxyModel::TreeToListProxyModel(QObject* parent) : QAbstractItemModel(parent) {
  connect(this, &QAbstractItemModel::rowsInserted, this, &TreeToListProxyModel::updateCount);
  connect(this, &QAbstractItemModel::rowsRemoved, this, &TreeToListProxyModel::updateCount);
  connect(this, &QAbstractItemModel::modelReset, this, &TreeToListProxyModel::updateCount);
  connect(this, &QAbstractItemModel::layoutChanged, this, &TreeToListProxyModel::updateCount);
}

TreeToListProxyModel::~TreeToListProxyModel() {
  disconnectSource();
}

QAbstractItemModel* TreeToListProxyModel::sourceModel() const {
  return source_model_.data();
}

void TreeToListProxyModel::setSourceModel(QAbstractItemModel* model) {
  if (model == source_model_)
    return;
  beginResetModel();
  disconnectSource();
  source_model_ = model;
  root_index_ = QPersistentModelIndex();
  has_root_ = false;
  flat_list_.clear();
  last_found_row_ = -1;
  if (source_model_) {
    connectSource();
    rebuildFlatList();
  }
  endResetModel();
  emit sourceModelChanged();
  emit rootIndexChanged();
}

QModelIndex TreeToListProxyModel::rootIndex() const {
  return root_index_;
}

void TreeToListProxyModel::setRootIndex(const QModelIndex& index) {
  if (root_index_ == index)
    return;
  if (index.isValid() && (!source_model_ || index.model() != source_model_)) {
    qCWarning(lcTreeToList) << "setRootIndex: index belongs to different model";
    return;
  }
  beginResetModel();
  root_index_ = index;
  has_root_ = index.isValid();
  rebuildFlatList();
  endResetModel();
  emit rootIndexChanged();
}

void TreeToListProxyModel::resetRootIndex() {
  setRootIndex(QModelIndex());
}

QModelIndex TreeToListProxyModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || row < 0 || row >= flat_list_.size() || column < 0 ||
      column >= columnCount(QModelIndex())) {
    return QModelIndex();
  }
  return createIndex(row, column);
}

QModelIndex TreeToListProxyModel::parent(const QModelIndex& /*child*/) const {
  return QModelIndex();
}

int TreeToListProxyModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(flat_list_.size());
}

int TreeToListProxyModel::columnCount(const QModelIndex& parent) const {
  if (!source_model_)
    return 0;
  return source_model_->columnCount(mapToSource(parent));
}

QVariant TreeToListProxyModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= flat_list_.size())
    return QVariant();
  const FlatItem& item = flat_list_[index.row()];
  if (role == kDepthRole)
    return item.depth;
  if (role == kSourceIndexRole)
    return QVariant::fromValue(item.sourceIndex);
  if (!source_model_ || !item.sourceIndex.isValid())
    return QVariant();
  return source_model_->data(mapToSource(index), role);
}

bool TreeToListProxyModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= flat_list_.size() || role == kDepthRole ||
      role == kSourceIndexRole || !source_model_ ||
      !flat_list_[index.row()].sourceIndex.isValid()) {
    return false;
  }
  return source_model_->setData(mapToSource(index), value, role);
}

QVariant TreeToListProxyModel::headerData(int section,
                                          Qt::Orientation orientation,
                                          int role) const {
  if (!source_model_)
    return QVariant();
  return source_model_->headerData(section, orientation, role);
}

Qt::ItemFlags TreeToListProxyModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= flat_list_.size() || !source_model_ ||
      !flat_list_[index.row()].sourceIndex.isValid()) {
    return Qt::NoItemFlags;
  }
  return source_model_->flags(mapToSource(index));
}

QHash<int, QByteArray> TreeToListProxyModel::roleNames() const {
  QHash<int, QByteArray> names;
  if (source_model_)
    names = source_model_->roleNames();
  names.insert(kDepthRole, QByteArrayLiteral("depth"));
  names.insert(kSourceIndexRole, QByteArrayLiteral("sourceIndex"));
  return names;
}

QModelIndex TreeToListProxyModel::mapToSource(const QModelIndex& proxyIndex) const {
  if (!proxyIndex.isValid() || proxyIndex.row() >= flat_list_.size())
    return QModelIndex();
  const QPersistentModelIndex& source_index = flat_list_[proxyIndex.row()].sourceIndex;
  if (proxyIndex.column() != 0 && source_index.isValid() && source_model_) {
    return source_model_->index(source_index.row(), proxyIndex.column(), source_index.parent());
  }
  return source_index;
}

QModelIndex TreeToListProxyModel::mapFromSource(const QModelIndex& sourceIndex) const {
  if (!sourceIndex.isValid())
    return QModelIndex();
  const int row = findFlatRow(sourceIndex);
  if (row < 0)
    return QModelIndex();
  return createIndex(row, sourceIndex.column());
}

QModelIndex TreeToListProxyModel::sourceIndexForRow(int row) const {
  if (row < 0 || row >= flat_list_.size())
    return QModelIndex();
  return flat_list_[row].sourceIndex;
}

int TreeToListProxyModel::rowForSourceIndex(const QModelIndex& sourceIndex) const {
  return findFlatRow(sourceIndex);
}

int TreeToListProxyModel::depthForRow(int row) const {
  if (row < 0 || row >= flat_list_.size())
    return -1;
  return flat_list_[row].depth;
}

bool TreeToListProxyModel::isSourceIndexVisible(const QModelIndex& sourceIndex) const {
  return findFlatRow(sourceIndex) >= 0;
}

void TreeToListProxyModel::dump() const {
  qCInfo(lcTreeToList).noquote() << "=== TreeToListProxyModel Dump ===";
  qCInfo(lcTreeToList) << "Source model:" << source_model_.data();
  qCInfo(lcTreeToList) << "Root index valid:" << root_index_.isValid();
  if (root_index_.isValid())
    qCInfo(lcTreeToList) << "Root index data:" << root_index_.data(Qt::DisplayRole);
  qCInfo(lcTreeToList) << "Item count:" << flat_list_.size();
  qCInfo(lcTreeToList).noquote() << "---";
  for (int row = 0; row < flat_list_.size(); ++row) {
    const FlatItem& item = flat_list_[row];
    qCInfo(lcTreeToList).noquote() << QStringLiteral("[%1] %2depth=%3 data=%4")
                                          .arg(row, 3)
                                          .arg(QString(item.depth * 2, QLatin1Char(' ')))
                                          .arg(item.depth)
                                          .arg(item.sourceIndex.data(Qt::DisplayRole).toString());
  }
  qCInfo(lcTreeToList).noquote() << "=================================";
}

void TreeToListProxyModel::onSourceModelDestroyed() {
  beginResetModel();
  source_model_.clear();
  root_index_ = QPersistentModelIndex();
  has_root_ = false;
  flat_list_.clear();
  last_found_row_ = -1;
  disconnectSource();
  endResetModel();
  emit sourceModelChanged();
  emit rootIndexChanged();
}

void TreeToListProxyModel::onSourceModelReset() {
  // A reset invalidates every persistent index of the source, the root's
  // too: the proxy then lists the whole new tree and says that the root went.
  const bool lost_root = has_root_ && !root_index_.isValid();
  beginResetModel();
  if (lost_root) {
    root_index_ = QPersistentModelIndex();
    has_root_ = false;
  }
  rebuildFlatList();
  endResetModel();
  if (lost_root)
    emit rootIndexChanged();
}

void TreeToListProxyModel::onSourceDataChanged(const QModelIndex& topLeft,
                                               const QModelIndex& bottomRight,
                                               const QList<int>& roles) {
  if (!topLeft.isValid() || !bottomRight.isValid())
    return;
  int first = std::numeric_limits<int>::max();
  int last = -1;
  const QModelIndex parent = topLeft.parent();
  for (int source_row = topLeft.row(); source_row <= bottomRight.row(); ++source_row) {
    const int row = findFlatRow(source_model_->index(source_row, 0, parent));
    if (row < 0)
      continue;
    first = std::min(first, row);
    last = std::max(last, blockEnd(row));
  }
  if (last < 0)
    return;
  emit dataChanged(createIndex(first, topLeft.column()), createIndex(last, bottomRight.column()),
                   roles);
}

void TreeToListProxyModel::onSourceLayoutAboutToBeChanged() {
  emit layoutAboutToBeChanged();
  layout_proxy_indexes_.clear();
  layout_source_indexes_.clear();
  const QModelIndexList persistent = persistentIndexList();
  for (const QModelIndex& proxy_index : persistent) {
    if (proxy_index.row() < 0 || proxy_index.row() >= flat_list_.size())
      continue;
    layout_proxy_indexes_.append(proxy_index);
    layout_source_indexes_.append(flat_list_[proxy_index.row()].sourceIndex);
  }
}

void TreeToListProxyModel::onSourceLayoutChanged() {
  rebuildFlatList();
  QModelIndexList from;
  QModelIndexList to;
  for (int i = 0; i < layout_proxy_indexes_.size(); ++i) {
    const QModelIndex& old_index = layout_proxy_indexes_[i];
    const int new_row = findFlatRow(layout_source_indexes_[i]);
    from.append(old_index);
    // An index whose item is gone is invalidated rather than left on its old
    // row, where it would silently name another item.
    to.append(new_row >= 0 ? createIndex(new_row, old_index.column()) : QModelIndex());
  }
  changePersistentIndexList(from, to);
  layout_proxy_indexes_.clear();
  layout_source_indexes_.clear();
  emit layoutChanged();
}

void TreeToListProxyModel::onSourceRowsAboutToBeInserted(const QModelIndex& /*parent*/,
                                                         int /*first*/,
                                                         int /*last*/) {
  // The rows are read once the source holds them, in onSourceRowsInserted().
}

void TreeToListProxyModel::onSourceRowsInserted(const QModelIndex& parent, int first, int last) {
  if (!isParentVisible(parent))
    return;
  const int position = findInsertPosition(parent, first);
  const int depth = calculateDepth(source_model_->index(first, 0, parent));
  insertFlatItems(position, collectRows(parent, first, last, depth));
}

void TreeToListProxyModel::onSourceRowsAboutToBeRemoved(const QModelIndex& parent,
                                                        int first,
                                                        int last) {
  root_was_valid_ = root_index_.isValid();
  if (root_index_.isValid()) {
    // The root item itself goes: onSourceRowsRemoved() falls back to the
    // whole tree once the source no longer holds it.
    for (int source_row = first; source_row <= last; ++source_row) {
      if (source_model_->index(source_row, 0, parent) == root_index_)
        return;
    }
  }
  if (!isParentVisible(parent) || last < first)
    return;
  int begin = std::numeric_limits<int>::max();
  int end = -1;
  for (int source_row = first; source_row <= last; ++source_row) {
    const int row = findFlatRow(source_model_->index(source_row, 0, parent));
    if (row < 0)
      continue;
    begin = std::min(begin, row);
    end = std::max(end, blockEnd(row));
  }
  if (end >= 0)
    removeFlatRows(begin, end);
}

void TreeToListProxyModel::onSourceRowsRemoved(const QModelIndex& /*parent*/,
                                               int /*first*/,
                                               int /*last*/) {
  if (root_was_valid_ && !root_index_.isValid()) {
    beginResetModel();
    root_index_ = QPersistentModelIndex();
    has_root_ = false;
    rebuildFlatList();
    endResetModel();
    emit rootIndexChanged();
  }
  root_was_valid_ = false;
  last_found_row_ = -1;
}

void TreeToListProxyModel::onSourceRowsAboutToBeMoved(const QModelIndex& sourceParent,
                                                      int first,
                                                      int last,
                                                      const QModelIndex& destinationParent,
                                                      int row) {
  pending_move_ = PendingMove();
  const bool source_visible = isParentVisible(sourceParent);
  const bool destination_visible = isParentVisible(destinationParent);
  if (!source_visible)
    return;

  int begin = std::numeric_limits<int>::max();
  int end = -1;
  for (int source_row = first; source_row <= last; ++source_row) {
    const int flat_row = findFlatRow(source_model_->index(source_row, 0, sourceParent));
    if (flat_row < 0)
      continue;
    begin = std::min(begin, flat_row);
    end = std::max(end, blockEnd(flat_row));
  }
  if (end < 0)
    return;

  if (!destination_visible) {
    // The rows leave the listed part of the tree.
    removeFlatRows(begin, end);
    return;
  }

  pending_move_.valid = true;
  pending_move_.firstRow = begin;
  pending_move_.lastRow = end;
  pending_move_.destinationRow = findInsertPosition(destinationParent, row);
  pending_move_.oldDepth = flat_list_[begin].depth;
  if (isRootIndex(destinationParent)) {
    pending_move_.newDepth = 0;
  } else if (const int parent_row = findFlatRow(destinationParent); parent_row >= 0) {
    pending_move_.newDepth = flat_list_[parent_row].depth + 1;
  } else {
    pending_move_.newDepth = pending_move_.oldDepth;
  }
  pending_move_.items = flat_list_.mid(begin, end - begin + 1);
}

void TreeToListProxyModel::onSourceRowsMoved(const QModelIndex& sourceParent,
                                             int first,
                                             int last,
                                             const QModelIndex& destinationParent,
                                             int row) {
  const bool source_visible = isParentVisible(sourceParent);
  const bool destination_visible = isParentVisible(destinationParent);

  if (source_visible && destination_visible && pending_move_.valid) {
    PendingMove move = std::move(pending_move_);
    pending_move_ = PendingMove();
    const int depth_shift = move.newDepth - move.oldDepth;
    if (depth_shift != 0) {
      for (FlatItem& item : move.items)
        item.depth += depth_shift;
    }
    const int first_row = move.firstRow;
    const int last_row = move.lastRow;
    const int moved = last_row - first_row + 1;
    int destination = move.destinationRow;
    if (beginMoveRows(QModelIndex(), first_row, last_row, QModelIndex(), destination)) {
      flat_list_.remove(first_row, moved);
      if (first_row < destination)
        destination -= moved;
      for (int i = 0; i < moved; ++i)
        flat_list_.insert(destination + i, move.items[i]);
      last_found_row_ = -1;
      endMoveRows();
    } else {
      // Qt refuses a move onto the rows' own place; the rows still changed
      // depth, so they are taken out and put back.
      removeFlatRows(first_row, last_row);
      if (first_row < destination)
        destination -= moved;
      insertFlatItems(destination, move.items);
    }
  } else if (!source_visible && destination_visible) {
    // The rows enter the listed part of the tree.
    const int count = last - first;
    const int position = findInsertPosition(destinationParent, row);
    const int depth = calculateDepth(source_model_->index(row, 0, destinationParent));
    insertFlatItems(position, collectRows(destinationParent, row, row + count, depth));
  }
  pending_move_ = PendingMove();
  if (source_visible || destination_visible)
    last_found_row_ = -1;
}

void TreeToListProxyModel::onSourceColumnsAboutToBeInserted(const QModelIndex& parent,
                                                            int first,
                                                            int last) {
  if (isRootIndex(parent))
    beginInsertColumns(QModelIndex(), first, last);
}

void TreeToListProxyModel::onSourceColumnsInserted(const QModelIndex& parent,
                                                   int /*first*/,
                                                   int /*last*/) {
  if (isRootIndex(parent))
    endInsertColumns();
}

void TreeToListProxyModel::onSourceColumnsAboutToBeRemoved(const QModelIndex& parent,
                                                           int first,
                                                           int last) {
  if (isRootIndex(parent))
    beginRemoveColumns(QModelIndex(), first, last);
}

void TreeToListProxyModel::onSourceColumnsRemoved(const QModelIndex& parent,
                                                  int /*first*/,
                                                  int /*last*/) {
  if (isRootIndex(parent))
    endRemoveColumns();
}

void TreeToListProxyModel::connectSource() {
  QAbstractItemModel* source = source_model_.data();
  CHECK(source);
  CHECK(source_connections_.isEmpty());
  source_connections_ = {
      connect(source, &QObject::destroyed, this, &TreeToListProxyModel::onSourceModelDestroyed),
      connect(source, &QAbstractItemModel::modelReset, this,
              &TreeToListProxyModel::onSourceModelReset),
      connect(source, &QAbstractItemModel::dataChanged, this,
              &TreeToListProxyModel::onSourceDataChanged),
      connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
              &TreeToListProxyModel::onSourceLayoutAboutToBeChanged),
      connect(source, &QAbstractItemModel::layoutChanged, this,
              &TreeToListProxyModel::onSourceLayoutChanged),
      connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
              &TreeToListProxyModel::onSourceRowsAboutToBeInserted),
      connect(source, &QAbstractItemModel::rowsInserted, this,
              &TreeToListProxyModel::onSourceRowsInserted),
      connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
              &TreeToListProxyModel::onSourceRowsAboutToBeRemoved),
      connect(source, &QAbstractItemModel::rowsRemoved, this,
              &TreeToListProxyModel::onSourceRowsRemoved),
      connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
              &TreeToListProxyModel::onSourceRowsAboutToBeMoved),
      connect(source, &QAbstractItemModel::rowsMoved, this,
              &TreeToListProxyModel::onSourceRowsMoved),
      connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this,
              &TreeToListProxyModel::onSourceColumnsAboutToBeInserted),
      connect(source, &QAbstractItemModel::columnsInserted, this,
              &TreeToListProxyModel::onSourceColumnsInserted),
      connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this,
              &TreeToListProxyModel::onSourceColumnsAboutToBeRemoved),
      connect(source, &QAbstractItemModel::columnsRemoved, this,
              &TreeToListProxyModel::onSourceColumnsRemoved),
  };
}

void TreeToListProxyModel::disconnectSource() {
  for (const QMetaObject::Connection& connection : source_connections_)
    disconnect(connection);
  source_connections_.clear();
}

void TreeToListProxyModel::rebuildFlatList() {
  flat_list_.clear();
  last_found_row_ = -1;
  if (source_model_)
    flattenSubtree(root_index_, 0, flat_list_);
}

void TreeToListProxyModel::flattenSubtree(const QModelIndex& parent,
                                          int depth,
                                          QList<FlatItem>& out) const {
  const int rows = source_model_->rowCount(parent);
  for (int row = 0; row < rows; ++row) {
    const QModelIndex child = source_model_->index(row, 0, parent);
    out.append(FlatItem{QPersistentModelIndex(child), depth});
    if (source_model_->hasChildren(child))
      flattenSubtree(child, depth + 1, out);
  }
}

int TreeToListProxyModel::blockEnd(int row) const {
  const int depth = flat_list_[row].depth;
  int end = row;
  while (end + 1 < flat_list_.size() && flat_list_[end + 1].depth > depth)
    ++end;
  return end;
}

int TreeToListProxyModel::findFlatRow(const QModelIndex& sourceIndex) const {
  if (!sourceIndex.isValid())
    return -1;
  const QModelIndex item = sourceIndex.siblingAtColumn(0);
  if (last_found_row_ >= 0 && last_found_row_ < flat_list_.size() &&
      flat_list_[last_found_row_].sourceIndex == item) {
    return last_found_row_;
  }
  for (int row = 0; row < flat_list_.size(); ++row) {
    if (flat_list_[row].sourceIndex == item) {
      last_found_row_ = row;
      return row;
    }
  }
  return -1;
}

int TreeToListProxyModel::calculateDepth(const QModelIndex& sourceIndex) const {
  if (!sourceIndex.isValid())
    return -1;
  QModelIndex ancestor = sourceIndex.parent();
  int depth = 0;
  while (ancestor.isValid() && ancestor != root_index_) {
    ++depth;
    ancestor = ancestor.parent();
  }
  return depth;
}

bool TreeToListProxyModel::isParentVisible(const QModelIndex& parent) const {
  if (!parent.isValid())
    return !root_index_.isValid();
  return !root_index_.isValid() || parent == root_index_ || isDescendantOfRoot(parent);
}

bool TreeToListProxyModel::isDescendantOfRoot(const QModelIndex& index) const {
  if (!index.isValid())
    return false;
  if (!root_index_.isValid())
    return true;
  for (QModelIndex ancestor = index; ancestor.isValid(); ancestor = ancestor.parent()) {
    if (ancestor == root_index_)
      return true;
  }
  return false;
}

bool TreeToListProxyModel::isRootIndex(const QModelIndex& index) const {
  // Also true for the invalid index while no root is set.
  return index == QModelIndex(root_index_);
}

int TreeToListProxyModel::findInsertPosition(const QModelIndex& parent, int row) const {
  const int size = static_cast<int>(flat_list_.size());
  if (size == 0)
    return 0;
  if (isRootIndex(parent) || !parent.isValid()) {
    if (row == 0)
      return 0;
    const int sibling_row = findFlatRow(source_model_->index(row - 1, 0, parent));
    return sibling_row < 0 ? size : blockEnd(sibling_row) + 1;
  }
  const int parent_row = findFlatRow(parent);
  // A visible parent that is not the root is always listed; should it not
  // be, the rows go to the end rather than past it.
  if (parent_row < 0)
    return size;
  if (row == 0)
    return parent_row + 1;
  const int sibling_row = findFlatRow(source_model_->index(row - 1, 0, parent));
  return blockEnd(sibling_row >= 0 ? sibling_row : parent_row) + 1;
}

QList<TreeToListProxyModel::FlatItem> TreeToListProxyModel::collectRows(const QModelIndex& parent,
                                                                      int first,
                                                                      int last,
                                                                      int depth) const {
  QList<FlatItem> items;
  for (int source_row = first; source_row <= last; ++source_row) {
    const QModelIndex child = source_model_->index(source_row, 0, parent);
    items.append(FlatItem{QPersistentModelIndex(child), depth});
    if (source_model_->hasChildren(child))
      flattenSubtree(child, depth + 1, items);
  }
  return items;
}

void TreeToListProxyModel::insertFlatItems(int position, const QList<FlatItem>& items) {
  if (items.isEmpty())
    return;
  const int count = static_cast<int>(items.size());
  beginInsertRows(QModelIndex(), position, position + count - 1);
  for (int i = 0; i < count; ++i)
    flat_list_.insert(position + i, items[i]);
  last_found_row_ = -1;
  endInsertRows();
}

void TreeToListProxyModel::removeFlatRows(int first, int last) {
  beginRemoveRows(QModelIndex(), first, last);
  flat_list_.remove(first, last - first + 1);
  last_found_row_ = -1;
  endRemoveRows();
}

void TreeToListProxyModel::updateCount() {
  const int count = static_cast<int>(flat_list_.size());
  if (count == count_)
    return;
  count_ = count;
  emit countChanged();
}

}  // namespace oqk
