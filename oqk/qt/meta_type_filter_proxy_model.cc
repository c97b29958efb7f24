// Copyright Orvo Studio authors.
#include "oqk/qt/meta_type_filter_proxy_model.h"

#include <QtCore/QMetaObject>

#include "base/check.h"
#include "oqk/qt/model_item_lookup.h"

namespace oqk {

MetaTypeFilterProxyModel::MetaTypeFilterProxyModel(QMetaType type, QObject* parent)
    : QSortFilterProxyModel(parent), m_metaType(type) {
  CHECK(m_metaType.metaObject());
  connect(this, &QAbstractItemModel::rowsInserted, this, &MetaTypeFilterProxyModel::countChanged);
  connect(this, &QAbstractItemModel::rowsRemoved, this, &MetaTypeFilterProxyModel::countChanged);
  // A source reset (or a new source) changes the count without row signals;
  // without this, QML bindings on `count` would keep the old number.
  connect(this, &QAbstractItemModel::modelReset, this, &MetaTypeFilterProxyModel::countChanged);
}

MetaTypeFilterProxyModel::~MetaTypeFilterProxyModel() = default;

int MetaTypeFilterProxyModel::count() const {
  return rowCount(QModelIndex());
}

QModelIndex MetaTypeFilterProxyModel::indexOf(QObject* item) const {
  return GetModelIndexOf<QObject>(this, item, filterRole());
}

void MetaTypeFilterProxyModel::moveUp(int row) {
  const QModelIndex parent = index(row, 0).parent();
  moveRows(parent, row, 1, parent, row - 1);
}

void MetaTypeFilterProxyModel::moveDown(int row) {
  const QModelIndex parent = index(row, 0).parent();
  // Qt's destination is the row before which the item lands, so one place
  // down is two rows on.
  moveRows(parent, row, 1, parent, row + 2);
}

void MetaTypeFilterProxyModel::move(int from, int to) {
  const QModelIndex parent = index(from, 0).parent();
  moveRows(parent, from, 1, parent, to);
}

bool MetaTypeFilterProxyModel::moveRows(const QModelIndex& sourceParent,
                                        int sourceRow,
                                        int count,
                                        const QModelIndex& /*destinationParent*/,
                                        int destinationChild) {
  QAbstractItemModel* source = sourceModel();
  if (!source)
    return false;
  const QModelIndex source_index = mapToSource(index(sourceRow, 0, sourceParent));
  // A proxy row that does not exist has no source row to move.
  if (!source_index.isValid())
    return false;
  const int source_row = source_index.row();
  const QModelIndex parent = source_index.parent();
  // Rows hidden between the visible ones shift the destination by the same
  // number of rows as the moved row itself.
  return source->moveRows(parent, source_row, count, parent,
                          destinationChild + (source_row - sourceRow));
}

bool MetaTypeFilterProxyModel::filterAcceptsRow(int sourceRow,
                                                const QModelIndex& /*sourceParent*/) const {
  const QAbstractItemModel* source = sourceModel();
  if (!source)
    return false;
  const QModelIndex index = source->index(sourceRow, 0);
  if (!index.isValid())
    return false;
  QObject* object = TryCastModelData<QObject>(source->data(index, filterRole()));
  if (!object)
    return false;
  // By name, so classes that only declare the filtered one as an interface
  // (Q_INTERFACES) pass too.
  return object->qt_metacast(m_metaType.metaObject()->className()) != nullptr;
}

}  // namespace oqk
