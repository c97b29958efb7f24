// Copyright Orvo Studio authors.
#include "Model/ReversedSceneObjectModel.h"

#include "base/check.h"

namespace Orvo {

ReversedSceneObjectModel::ReversedSceneObjectModel(QAbstractItemModel* sourceModel)
{
    CHECK(sourceModel) << "sourceModel";
    setSourceModel(sourceModel);
    sort(0, Qt::DescendingOrder);
}

ReversedSceneObjectModel::~ReversedSceneObjectModel() = default;

bool ReversedSceneObjectModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return left.row() < right.row();
}

} // namespace Orvo
