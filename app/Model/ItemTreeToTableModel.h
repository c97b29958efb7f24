// Copyright Orvo Studio authors.
#pragma once

// A layer tree as one flat list, depth first (the flattening is the base's),
// with what QML needs to reach layers through it: the layer of a row, the
// row of a layer, and the layer tree index behind a row across the proxy
// models in between.
//
// Threading: main thread only.
// Ownership: held by its scene (or a view); borrows its source model.

#include "oqk/qt/tree_to_list_proxy_model.h"

namespace Orvo {

class Item;

class ItemTreeToTableModel : public oqk::TreeToListProxyModel
{
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    explicit ItemTreeToTableModel(QObject* parent = nullptr);
    ~ItemTreeToTableModel() override;

    // Null outside 0 .. count - 1.
    Q_INVOKABLE Orvo::Item* get(int index) const;
    Q_INVOKABLE QModelIndex indexOf(Orvo::Item* item) const;
    // The index in the first model below this list that is not a proxy.
    Q_INVOKABLE QModelIndex mapToUnderlyingSource(const QModelIndex& proxyIndex) const;
};

} // namespace Orvo
