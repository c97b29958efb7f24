// Copyright Orvo Studio authors.
#pragma once

// What every view repeater offers QML (its parent item and its views in
// painting order), and the two operations that rewrite the stacking order
// of the parent item's children in place. A repeater is a plain QObject:
// its views are children of the separate parent item its user chooses.
//
// Threading: main thread only.
// Ownership: the QObject parent given at construction owns the repeater.

#include <QtCore/QList>
#include <QtCore/QObject>

class QQuickItem;

namespace Orvo {

class ViewRepeaterBase : public QObject
{
    Q_OBJECT

public:
    explicit ViewRepeaterBase(QQuickItem* parent);
    ~ViewRepeaterBase() override;

    virtual QQuickItem* parentItem() const = 0;
    virtual void setParentItem(QQuickItem* parent) = 0;
    // The views, bottom first, creating any that are missing.
    virtual QList<QQuickItem*> sortedViewItems() = 0;

signals:
    void parentItemChanged();

protected:
    // The parent item's own list of child items, whose order decides
    // painting order at equal z. Null without a parent item.
    QList<QQuickItem*>* mutableParentsChildItems() const;
    // Tells the scene graph that the parent's child order changed; nothing
    // without a parent item.
    void markChildStackingOrderDirty() const;
};

} // namespace Orvo
