// Copyright Orvo Studio authors.
#include "Render/ViewRepeaterBase.h"

#include <QtQuick/private/qquickitem_p.h>

namespace Orvo {

ViewRepeaterBase::ViewRepeaterBase(QQuickItem* parent) : QObject(parent) { }

ViewRepeaterBase::~ViewRepeaterBase() = default;

QList<QQuickItem*>* ViewRepeaterBase::mutableParentsChildItems() const
{
    QQuickItem* parent = parentItem();
    return parent ? &QQuickItemPrivate::get(parent)->childItems : nullptr;
}

void ViewRepeaterBase::markChildStackingOrderDirty() const
{
    QQuickItem* parent = parentItem();
    if (!parent)
        return;
    QQuickItemPrivate* d = QQuickItemPrivate::get(parent);
    // A sorted copy of the children (kept when z values differ) would keep
    // the old order.
    if (d->sortedChildItems != &d->childItems)
        delete d->sortedChildItems;
    d->sortedChildItems = nullptr;
    d->dirty(QQuickItemPrivate::ChildrenStackingChanged);
}

} // namespace Orvo
