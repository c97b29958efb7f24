// Copyright Orvo Studio authors.
#pragma once

// The Qt Quick item that holds an Item's geometry (position, size, implicit
// size, opacity, rotation about the centre, visibility, clip), so that QML
// bindings, Qt's change signals and the views' change listeners serve it.
// It has no parent item: its visibility reads as the item's own flag.
//
// Threading: GUI thread only.
// Ownership: owned by its Item; holds a guarded pointer back to it, so a
// geometry change after the item went reaches nothing.

#include <QtQuick/QQuickItem>

#include "oqk/qt/weak_qptr.h"

namespace Orvo {

class Item;

class ProxyQQuickItem : public QQuickItem
{
    Q_OBJECT

public:
    explicit ProxyQQuickItem(Item* item);
    ~ProxyQQuickItem() override;

    // Whether the dimension was ever set explicitly or is bound (Qt's rule).
    bool widthValid() const;
    bool heightValid() const;

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    oqk::weak_qptr<Item> m_item;
};

} // namespace Orvo
