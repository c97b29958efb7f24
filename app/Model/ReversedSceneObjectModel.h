// Copyright Orvo Studio authors.
#pragma once

// A scene's flat layer list, last row first, so the top-most layer comes
// first in lists.
//
// Threading: main thread only.
// Ownership: held by its scene; borrows its source model.

#include <QtCore/QSortFilterProxyModel>

namespace Orvo {

class ReversedSceneObjectModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ReversedSceneObjectModel(QAbstractItemModel* sourceModel);
    ~ReversedSceneObjectModel() override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace Orvo
