// Copyright Orvo Studio authors.
#include "Model/ItemTreeToTableModel.h"

#include <QtCore/QAbstractProxyModel>

#include "Model/ItemTreeModel.h"

namespace Orvo {

namespace {

constexpr int kItemRole = static_cast<int>(ItemTreeModel::Roles::Item);

} // namespace

ItemTreeToTableModel::ItemTreeToTableModel(QObject* parent)
    : oqk::TreeToListProxyModel(parent)
{
}

ItemTreeToTableModel::~ItemTreeToTableModel() = default;

Item* ItemTreeToTableModel::get(int row) const
{
    const QModelIndex rowIndex = index(row, 0);
    if (!rowIndex.isValid())
        return nullptr;
    return data(rowIndex, kItemRole).value<Item*>();
}

QModelIndex ItemTreeToTableModel::indexOf(Item* item) const
{
    if (!item)
        return {};
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex rowIndex = index(row, 0);
        if (data(rowIndex, kItemRole).value<Item*>() == item)
            return rowIndex;
    }
    return {};
}

QModelIndex ItemTreeToTableModel::mapToUnderlyingSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    QModelIndex mapped = mapToSource(proxyIndex);
    while (mapped.isValid()) {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(mapped.model());
        if (!proxy)
            return mapped;
        mapped = proxy->mapToSource(mapped);
    }
    return {};
}

} // namespace Orvo
