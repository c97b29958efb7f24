// Copyright Orvo Studio authors.
#include "Render/ScopedRefFromEffectItem.h"

#include <QtQuick/private/qquickitem_p.h>

namespace Orvo {

ScopedRefFromEffectItem::ScopedRefFromEffectItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    QQuickItemPrivate::get(this)->refFromEffectItem(/*hide=*/false);
}

ScopedRefFromEffectItem::~ScopedRefFromEffectItem()
{
    QQuickItemPrivate::get(this)->derefFromEffectItem(/*unhide=*/false);
}

} // namespace Orvo
