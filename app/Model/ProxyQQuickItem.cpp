// Copyright Orvo Studio authors.
#include "Model/ProxyQQuickItem.h"

#include <QtQml/QJSEngine>
#include <QtQuick/private/qquickitem_p.h>

#include "Model/Item.h"

namespace Orvo {

ProxyQQuickItem::ProxyQQuickItem(Item* item)
    : m_item(item)
{
    setObjectName(QStringLiteral("ProxyQQuickItem"));
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ProxyQQuickItem::~ProxyQQuickItem() = default;

bool ProxyQQuickItem::widthValid() const { return QQuickItemPrivate::get(this)->widthValid(); }

bool ProxyQQuickItem::heightValid() const { return QQuickItemPrivate::get(this)->heightValid(); }

void ProxyQQuickItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    if (Item* item = m_item.get())
        item->updateBoundingBox();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

} // namespace Orvo
